#include "engine/platform/sdl/SdlSpriteReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/render/Sprite.h"

namespace engine {

AssetReadResult ReadSprite(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, "cannot read " + file.string()};
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  const bool svg = file.extension() == ".svg";
  SDL_Surface* surface = svg ? IMG_LoadSVG_RW(rw) : IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!surface) return {nullptr, file.filename().string() + " cannot be decoded: " + IMG_GetError()};
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  return {std::make_shared<Sprite>(svg ? Sprite::Format::Svg : Sprite::Format::Png, std::move(data), width, height),
          {}};
}

}  // namespace engine
