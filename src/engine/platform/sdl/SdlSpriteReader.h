// ReadSprite: the asset reader for ".svg" and ".png" files. Records the
// sprite's natural size without drawing it: an SVG's from its root
// attributes (SvgSize), else -- and for a PNG -- by decoding it once, which
// also rejects a file SDL_image cannot read. The pixels are made later, at
// the size a sprite is drawn (SdlRenderBackend).
#pragma once

#include <filesystem>

#include "engine/assets/AssetReaders.h"

namespace engine {

AssetReadResult ReadSprite(const std::filesystem::path& file);

}  // namespace engine
