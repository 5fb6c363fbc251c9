#include "engine/platform/sdl/SdlSpriteReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/platform/sdl/SvgSize.h"
#include "engine/render/Sprite.h"

namespace engine {

AssetReadResult ReadSprite(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, "cannot read " + file.string()};
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const bool svg = file.extension() == ".svg";
  const auto format = svg ? Sprite::Format::Svg : Sprite::Format::Png;
  if (svg) {
    // Rasterising a sprite only to learn its size took nine tenths of a board's load.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (const auto size = SvgSize::FromAttributes(text)) {
      return {std::make_shared<Sprite>(format, std::move(data), size->width, size->height), {}};
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* surface = svg ? IMG_LoadSVG_RW(rw) : IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!surface) return {nullptr, file.filename().string() + " cannot be decoded: " + IMG_GetError()};
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  return {std::make_shared<Sprite>(format, std::move(data), width, height), {}};
}

}  // namespace engine
