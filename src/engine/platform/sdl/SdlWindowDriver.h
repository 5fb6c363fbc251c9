// SdlWindowDriver: runs the frame loop in an SDL2 window, paced to 30 frames
// per second by sleeping to absolute deadlines. Once attached to the engine
// it draws the engine's frames, feeds it the window's input (mouse as
// finger 0, touches as fingers 1.., text and keys; the synthetic mouse
// events SDL makes from touches are dropped) and can write a screenshot of
// a given frame. Closing the window requests a quit; the loop then ends
// after the current frame. Only files under engine/platform/sdl include SDL
// headers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/frame/FrameLoop.h"

namespace engine {

class Engine;

struct WindowOptions {
  std::string title = "Offboard";                       // window caption
  int width = 540;                                      // initial window width in pixels
  int height = 960;                                     // initial window height in pixels
  std::uint64_t maxFrames = 0;                          // 0 runs until the window is closed
  std::optional<std::filesystem::path> screenshotFile;  // PNG of frame screenshotFrame
  std::uint64_t screenshotFrame = 1;
};

class SdlWindowDriver final {
 public:
  SdlWindowDriver(FrameLoop& loop, WindowOptions options);
  ~SdlWindowDriver();
  SdlWindowDriver(const SdlWindowDriver&) = delete;
  SdlWindowDriver& operator=(const SdlWindowDriver&) = delete;

  // Opens the window; returns false (and logs why) when that fails.
  bool Open();
  // Draws the engine's frames into the window and feeds it the window's input.
  void Attach(Engine& engine);
  // Runs frames until quit; returns the number of frames run.
  std::uint64_t Run();
  // Whether the requested screenshot was written.
  bool ScreenshotWritten() const;

 private:
  struct Impl;
  FrameLoop& loop_;
  WindowOptions options_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
