// SignalLog: the names of the signals fired on an engine signal bus, in
// order, as its observer hook reports them, so a script can ask whether a
// signal fired since a given point of the log.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/util/ScopedConnection.h"

namespace engine {
class SignalBus;
}

class SignalLog final {
 public:
  // nullptr: a log that stays empty.
  explicit SignalLog(engine::SignalBus* bus);

  // The position a later Contains looks from.
  size_t Mark() const { return fired_.size(); }
  bool Contains(const std::string& name, size_t from) const { return Count(name, from) > 0; }
  size_t Count(const std::string& name, size_t from) const;
  const std::vector<std::string>& Fired() const { return fired_; }

 private:
  std::vector<std::string> fired_;
  engine::ScopedConnection connection_;
};
