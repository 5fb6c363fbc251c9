// Draws a Scene into an SDL surface with the software renderer (no window, no
// display needed) and writes it as PNG. SVG files go through
// IMG_LoadSizedSVG_RW, the same rasteriser and the same size rule the game
// uses, so the sheet shows exactly what a phone will show.
#pragma once

#include <filesystem>
#include <string>

#include "Scene.h"

namespace svgpreview {

class SceneRenderer final {
 public:
  explicit SceneRenderer(std::filesystem::path fontFile);

  // Returns an empty string on success, otherwise what went wrong.
  std::string RenderToPng(const Scene& scene, const std::filesystem::path& output) const;

 private:
  std::filesystem::path fontFile;
};

}  // namespace svgpreview
