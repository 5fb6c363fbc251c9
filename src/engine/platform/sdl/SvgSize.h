// SvgSize: the pixel size SDL_image gives an SVG drawn at its own size
// (IMG_LoadSVG_RW), read from the root element's attributes instead of
// rasterising the whole picture to find out: "width" and "height" as plain
// numbers or in px, a missing one from the "viewBox", each rounded up as the
// rasteriser rounds. Anything the attributes do not settle plainly -- other
// units, percentages, no usable viewBox, a nested <svg>, no <svg> root --
// gives nullopt, and the caller asks the rasteriser (FromRasteriser).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct SvgSize {
  int width = 0;
  int height = 0;

  static std::optional<SvgSize> FromAttributes(std::string_view document);
  // What the rasteriser finds by drawing the whole picture (slow); nullopt
  // when it cannot draw it.
  static std::optional<SvgSize> FromRasteriser(std::string_view document);

  friend bool operator==(const SvgSize&, const SvgSize&) = default;
};

}  // namespace engine
