// Test support: a headless game composition and frame stepping, so tests run
// the real code on the null driver instead of mocks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/frame/FrameLoop.h"

namespace testsupport {

// A fresh, empty directory under the system temp dir, removed on destruction.
class TempDirectory final {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void RunFrames(engine::FrameLoop& loop, int frames) {
  for (int i = 0; i < frames; ++i) loop.RunFrame();
}

// Runs `frames` frames, `beforeFrame` before each (see RunFramesUntil): with
// the wait for the backend's worker, an answer arrives on the frame after
// its call, so a test can also see that nothing else arrives after it.
template <class BeforeFrame>
void RunFrames(engine::FrameLoop& loop, int frames, BeforeFrame beforeFrame) {
  for (int i = 0; i < frames; ++i) {
    beforeFrame();
    loop.RunFrame();
  }
}

// Runs frames until `done` holds, at most `maxFrames`; returns whether it
// held. `beforeFrame` runs before each frame: a test passes the wait for
// work on another thread (the backend's worker) to have posted its answers,
// so the number of frames never depends on the machine's speed.
template <class Done, class BeforeFrame>
bool RunFramesUntil(engine::FrameLoop& loop, Done done, int maxFrames, BeforeFrame beforeFrame) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    beforeFrame();
    loop.RunFrame();
  }
  return done();
}

}  // namespace testsupport
