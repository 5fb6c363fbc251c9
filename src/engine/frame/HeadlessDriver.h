// HeadlessDriver: runs frames back to back with no window, no audio device
// and no SDL video, each lasting exactly FrameLoop::FrameDuration.
#pragma once

#include <cstdint>

#include "engine/frame/FrameLoop.h"

namespace engine {

class HeadlessDriver final {
 public:
  explicit HeadlessDriver(FrameLoop& loop) : loop_(loop) {}

  // Runs up to `frames` frames; stops early when a quit is requested.
  // Returns the number of frames run.
  std::uint64_t Run(std::uint64_t frames);

 private:
  FrameLoop& loop_;
};

}  // namespace engine
