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

}  // namespace testsupport
