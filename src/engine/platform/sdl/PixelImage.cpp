/*
 * Decodes an image file through SDL_image and copies it into tightly packed RGBA bytes, freeing
 * both surfaces on the way.
 */
#include "engine/platform/sdl/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::optional<PixelImage> PixelImage::Load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any endianness.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return std::nullopt;
  PixelImage image;
  image.width = converted->w;
  image.height = converted->h;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  // Copied row by row because a surface's pitch may exceed width * 4.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                static_cast<const Uint8*>(converted->pixels) + y * converted->pitch,
                static_cast<size_t>(image.width) * 4);
  }
  SDL_FreeSurface(converted);
  return image;
}

}  // namespace engine
