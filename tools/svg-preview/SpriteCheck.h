// Checks that a sprite SVG stays inside what the game's rasteriser
// (SDL2_image's built-in SVG support) draws correctly: no text, references,
// clipping, masks, filters or style sheets; the <svg> tag early enough for
// the format sniffing; explicit width, height and viewBox; gradients defined
// before use; a small file; and a non-empty picture once rasterised.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace svgpreview {

inline constexpr std::size_t kMaxSpriteBytes = 20 * 1024;
inline constexpr std::size_t kSvgTagWindow = 4096;

// Problems found in the text alone (no rasterising), one sentence each.
std::vector<std::string> CheckSvgText(const std::string& text);

// Text checks plus a trial rasterisation; empty when the file is fine.
std::vector<std::string> CheckSpriteFile(const std::filesystem::path& file);

}  // namespace svgpreview
