/*
 * Keeps the encoded bytes of a sprite file as the Sprite's data and works out only its width and
 * height, by one route for SVG and another for everything else. A file that cannot be opened or
 * measured gives a null sprite and a message.
 */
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
  // Compared exactly, so any other extension, ".SVG" included, goes to the PNG decoder.
  if (file.extension() == ".svg") {
    // Rasterising a sprite only to learn its size took nine tenths of a board's load.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    auto size = SvgSize::FromAttributes(text);
    if (!size) size = SvgSize::FromRasteriser(text);
    if (!size) return {nullptr, file.filename().string() + " cannot be decoded: " + IMG_GetError()};
    return {std::make_shared<Sprite>(Sprite::Format::Svg, std::move(data), size->width, size->height), {}};
  }
  // The stream reads the bytes in place, so it is closed before they are moved into the Sprite.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* surface = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!surface) return {nullptr, file.filename().string() + " cannot be decoded: " + IMG_GetError()};
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  return {std::make_shared<Sprite>(Sprite::Format::Png, std::move(data), width, height), {}};
}

}  // namespace engine
