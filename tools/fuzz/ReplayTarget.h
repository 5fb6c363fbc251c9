// ReplayTarget: one recording through the replay reader, from a file as the
// executables read it, and, when accepted, fed to a headless engine with a
// button, for at most MaxFrames frames. A refusal must say why in the log.
#pragma once

#include <filesystem>
#include <string>

#include "Verdict.h"

namespace fuzz {

class ReplayTarget final {
 public:
  static constexpr std::uint64_t MaxFrames = 2000;

  // The recording is written to file first.
  explicit ReplayTarget(std::filesystem::path file) : file_(std::move(file)) {}

  Verdict Run(const std::string& text);

 private:
  std::filesystem::path file_;
};

}  // namespace fuzz
