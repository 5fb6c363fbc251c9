// InputRecorder and InputReplay: input recording as JSON lines, one event
// per line with the frame number it was handled in
//   {"frame":12,"type":"down","finger":0,"x":270.0,"y":480.0}
// Replaying feeds each event back in the same frame, so a headless replay
// of a recorded session runs exactly as the session did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputRecorder final {
 public:
  // False (and a log line) when the file cannot be written.
  bool Open(const std::filesystem::path& file);
  bool IsOpen() const { return out_.is_open(); }
  void Write(std::uint64_t frame, const InputEvent& event);

 private:
  std::ofstream out_;
};

class InputReplay final {
 public:
  // False (and a log line naming the line) when the file is missing or broken.
  bool Load(const std::filesystem::path& file);
  bool IsActive() const { return active_; }
  std::vector<InputEvent> EventsFor(std::uint64_t frame) const;
  std::uint64_t LastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  std::multimap<std::uint64_t, InputEvent> events_;
  bool active_ = false;
};

}  // namespace engine
