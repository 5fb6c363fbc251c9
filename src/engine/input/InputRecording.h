// InputRecorder and InputReplay: input recording as JSON lines, one event
// per line with the frame number it was handled in
//   {"frame":12,"type":"down","finger":0,"x":270.0,"y":480.0}
// Replaying feeds each event back in the same frame, so a headless replay
// of a recorded session runs exactly as the session did. The first line is
// the session's start, what the engine's random source and the game's UTC
// clock began from:
//   {"session":{"seed":1234,"utcStart":639012345678900000}}
// A replay starts the engine from it, so every draw and every time read
// repeats. Recordings without it (older ones) replay on the engine's
// defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct SessionStart {
  std::uint32_t seed = 0;     // the engine's random source
  std::int64_t utcStart = 0;  // the game clock's start, UTC ticks of 100 ns

  friend bool operator==(const SessionStart&, const SessionStart&) = default;
};

class InputRecorder final {
 public:
  // False (and a log line with the path and the system's reason) when the
  // file cannot be written. The session's start is the first line.
  bool Open(const std::filesystem::path& file, const SessionStart& session);
  bool IsOpen() const { return out_.is_open(); }
  void Write(std::uint64_t frame, const InputEvent& event);

 private:
  std::ofstream out_;
};

class InputReplay final {
 public:
  // A day at 30 frames per second: no session runs longer, and a frame
  // number near 2^64 would wrap the headless run's frame count.
  static constexpr std::uint64_t MaxFrame = 30ull * 60 * 60 * 24;
  static constexpr std::size_t MaxBytes = 256u << 20;  // a day of pointer moves fits
  static constexpr std::size_t MaxLineBytes = 64u << 10;
  // Pointer positions within this many pixels of the origin; screen sides
  // (resize) from 1 to MaxScreenSide.
  static constexpr double MaxCoordinate = 1'000'000.0;
  static constexpr double MaxScreenSide = 32'768.0;
  // A clock jump of at most ten years either way.
  static constexpr std::int64_t MaxClockJump = 10ll * 366 * 24 * 60 * 60 * 10'000'000;

  // False (and a log line naming the path and the line, or the system's
  // reason) when the file is missing, a directory, too large or broken.
  bool Load(const std::filesystem::path& file);
  // The same from an open stream; name goes into the log lines.
  bool Read(std::istream& in, const std::string& name);
  bool IsActive() const { return active_; }
  std::vector<InputEvent> EventsFor(std::uint64_t frame) const;
  std::uint64_t LastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }
  // The recorded session's start; none for a recording made without one.
  const std::optional<SessionStart>& Session() const { return session_; }

 private:
  std::multimap<std::uint64_t, InputEvent> events_;
  std::optional<SessionStart> session_;
  bool active_ = false;
};

}  // namespace engine
