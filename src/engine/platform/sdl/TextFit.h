// TextFit: the texts of a drawn frame that do not fit their boxes, as a
// player would see them: still wider than the box at the smallest size the
// renderer shrinks a text to, or shrunk so far that it reads smaller than
// its neighbours written at the same size. A translation longer than the
// text the screen was laid out for is the usual cause; tests and automation
// scripts look for them on every screen.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/DrawCommand.h"

namespace engine {

// Shrinking below this share of the asked size shows.
inline constexpr float SmallestFitShare = 0.8f;

// One line per text that does not fit, saying what it needs and where.
std::vector<std::string> TextsThatDoNotFit(const DrawList& frame, SdlRenderBackend& backend);

}  // namespace engine
