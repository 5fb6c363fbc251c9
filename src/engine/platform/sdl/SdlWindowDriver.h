// SdlWindowDriver: runs the frame loop in an SDL2 window, paced to 30 frames
// per second by sleeping to absolute deadlines. Closing the window requests a
// quit; the loop then ends after the current frame. Only files under
// engine/platform/sdl include SDL headers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/frame/FrameLoop.h"

namespace engine {

struct WindowOptions {
  std::string title = "Offboard";  // window caption
  int width = 540;                 // initial window width in pixels
  int height = 960;                // initial window height in pixels
  std::uint64_t maxFrames = 0;     // 0 runs until the window is closed
};

class SdlWindowDriver final {
 public:
  SdlWindowDriver(FrameLoop& loop, WindowOptions options);
  ~SdlWindowDriver();
  SdlWindowDriver(const SdlWindowDriver&) = delete;
  SdlWindowDriver& operator=(const SdlWindowDriver&) = delete;

  // Opens the window; returns false (and logs why) when that fails.
  bool Open();
  // Runs frames until quit; returns the number of frames run.
  std::uint64_t Run();

 private:
  struct Impl;
  FrameLoop& loop_;
  WindowOptions options_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
