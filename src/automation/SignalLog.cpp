/*
 * Appends names as the bus reports them; counting starts at a clamped position, so a mark beyond
 * the end finds nothing.
 */
#include "automation/SignalLog.h"

#include <algorithm>

#include "engine/signals/SignalBus.h"

SignalLog::SignalLog(engine::SignalBus* bus) {
  if (bus) connection_ = bus->Fired().Connect([this](const std::string& name) { fired_.push_back(name); });
}

size_t SignalLog::Count(const std::string& name, size_t from) const {
  return static_cast<size_t>(
      std::count(fired_.begin() + static_cast<std::ptrdiff_t>(std::min(from, fired_.size())), fired_.end(), name));
}
