// PixelImage: an image file read into RGBA bytes, for checking screenshots
// (tests, tools) without SDL headers outside the platform folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom

  // Red, green, blue at column x, row y (from the top).
  std::array<int, 3> At(int x, int y) const {
    const auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static std::optional<PixelImage> Load(const std::filesystem::path& file);
};

}  // namespace engine
