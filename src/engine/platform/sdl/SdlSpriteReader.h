// ReadSprite: the asset reader for ".svg" and ".png" files. Checks that
// SDL_image can decode the file and records its natural size; the pixels
// are made by the render backend at the size a sprite is drawn.
#pragma once

#include <filesystem>

#include "engine/assets/AssetReaders.h"

namespace engine {

AssetReadResult ReadSprite(const std::filesystem::path& file);

}  // namespace engine
