#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Textures not drawn for this many frames are freed.
constexpr int EvictAfterFrames = 300;

// SVGs are rasterised in steps of this many pixels, so that a scale tween
// does not rasterise again in every frame.
int Bucket(float pixels) {
  const int step = pixels <= 128 ? 8 : pixels <= 512 ? 32 : 64;
  return std::max(step, static_cast<int>(std::ceil(pixels / step)) * step);
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int lastUsed = 0;
};

}  // namespace

struct SdlRenderBackend::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;  // owned when offscreen
  bool ownsRenderer = false;
  FontFiles fonts;
  bool ttfReady = false;
  int frame = 0;
  SDL_Texture* white = nullptr;
  std::map<std::tuple<std::uint64_t, int, int>, CachedTexture> sprites;
  std::map<std::tuple<std::string, int, bool, int, int>, CachedTexture> texts;
  std::map<std::pair<int, bool>, TTF_Font*> openFonts;
  bool fontWarned = false;

  ~Impl() {
    for (auto& [key, entry] : sprites) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : openFonts) {
      if (font) TTF_CloseFont(font);
    }
    if (white) SDL_DestroyTexture(white);
    if (ownsRenderer && renderer) SDL_DestroyRenderer(renderer);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (ttfReady) TTF_Quit();
  }

  void Setup() {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Log::Error(std::string("Could not start the text renderer: ") + TTF_GetError());
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white = SDL_CreateTextureFromSurface(renderer, pixel);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(pixel);
  }

  TTF_Font* Font(int size, bool bold) {
    if (!ttfReady) return nullptr;
    auto key = std::make_pair(size, bold);
    auto it = openFonts.find(key);
    if (it != openFonts.end()) return it->second;
    const auto& file = bold && !fonts.bold.empty() ? fonts.bold : fonts.regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font && !fontWarned) {
      fontWarned = true;
      Log::Error("Could not open the font " + file.string() + ": " + TTF_GetError());
    }
    openFonts[key] = font;
    return font;
  }

  Vector2 Output() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  SDL_Texture* Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }

  CachedTexture* SpriteTexture(const Sprite& sprite, Vector2 size) {
    const bool svg = sprite.GetFormat() == Sprite::Format::Svg;
    const int w = svg ? Bucket(size.x) : 0;
    const int h = svg ? Bucket(size.y) : 0;
    auto key = std::make_tuple(sprite.Id(), w, h);
    auto it = sprites.find(key);
    if (it == sprites.end()) {
      SDL_RWops* rw = SDL_RWFromConstMem(sprite.Data().data(), static_cast<int>(sprite.Data().size()));
      SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadPNG_RW(rw);
      SDL_RWclose(rw);
      CachedTexture entry;
      if (surface) {
        entry.texture = Upload(surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
      }
      it = sprites.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }

  CachedTexture* TextTexture(const DrawCommand& c) {
    const int size = std::max(1, static_cast<int>(std::lround(c.fontSize)));
    const int wrap = c.wrap ? std::max(1, static_cast<int>(c.size.x)) : 0;
    const int column = static_cast<int>(c.alignment) % 3;
    auto key = std::make_tuple(c.text, size, c.bold, wrap, column);
    auto it = texts.find(key);
    if (it == texts.end()) {
      CachedTexture entry;
      if (TTF_Font* font = Font(size, c.bold)) {
        TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color whiteColor{255, 255, 255, 255};
        SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), whiteColor, wrap)
                                        : TTF_RenderUTF8_Blended(font, c.text.c_str(), whiteColor);
        if (surface) {
          entry.texture = Upload(surface);
          entry.width = surface->w;
          entry.height = surface->h;
          SDL_FreeSurface(surface);
        }
      }
      it = texts.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }

  void Evict() {
    auto stale = [this](const auto& item) {
      if (frame - item.second.lastUsed <= EvictAfterFrames) return false;
      if (item.second.texture) SDL_DestroyTexture(item.second.texture);
      return true;
    };
    std::erase_if(sprites, stale);
    std::erase_if(texts, stale);
  }
};

SdlRenderBackend::SdlRenderBackend(void* sdlRenderer, FontFiles fonts) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = static_cast<SDL_Renderer*>(sdlRenderer);
  impl_->fonts = std::move(fonts);
  impl_->Setup();
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, FontFiles fonts) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto backend = std::make_unique<SdlRenderBackend>(renderer, std::move(fonts));
  backend->impl_->ownsRenderer = true;
  backend->impl_->offscreen = surface;
  return backend;
}

SdlRenderBackend::~SdlRenderBackend() = default;

Vector2 SdlRenderBackend::OutputSize() const { return impl_->Output(); }

size_t SdlRenderBackend::CachedTextures() const { return impl_->sprites.size() + impl_->texts.size(); }

void SdlRenderBackend::Draw(const DrawList& list, Color clear) {
  Impl& d = *impl_;
  ++d.frame;
  const float height = d.Output().y;
  SDL_RenderSetClipRect(d.renderer, nullptr);
  SDL_SetRenderDrawColor(d.renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  SDL_RenderClear(d.renderer);
  for (const auto& c : list) {
    if (c.clipped) {
      const SDL_Rect clip{static_cast<int>(std::floor(c.clip.x)),
                          static_cast<int>(std::floor(height - c.clip.YMax())),
                          static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
      SDL_RenderSetClipRect(d.renderer, &clip);
    } else {
      SDL_RenderSetClipRect(d.renderer, nullptr);
    }
    SDL_Texture* texture = nullptr;
    SDL_FRect target{c.center.x - c.size.x / 2, height - c.center.y - c.size.y / 2, c.size.x, c.size.y};
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
      if (auto* cached = d.SpriteTexture(*c.sprite, c.size)) texture = cached->texture;
    } else if (c.kind == DrawCommand::Kind::Rect) {
      texture = d.white;
    } else if (c.kind == DrawCommand::Kind::Text) {
      auto* cached = d.TextTexture(c);
      if (!cached) continue;
      texture = cached->texture;
      const float w = static_cast<float>(cached->width);
      const float h = static_cast<float>(cached->height);
      const int column = static_cast<int>(c.alignment) % 3;
      const int row = static_cast<int>(c.alignment) / 3;
      const float left = c.center.x - c.size.x / 2;
      const float top = height - c.center.y - c.size.y / 2;
      target = {left + (column == 0 ? 0 : column == 1 ? (c.size.x - w) / 2 : c.size.x - w),
                top + (row == 0 ? 0 : row == 1 ? (c.size.y - h) / 2 : c.size.y - h), w, h};
    }
    if (!texture) continue;
    SDL_SetTextureColorMod(texture, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.color.a));
    // The plain copy is much cheaper than the rotating one in software.
    if (c.rotation == 0.0f && !c.flipX) {
      SDL_RenderCopyF(d.renderer, texture, nullptr, &target);
    } else {
      SDL_RenderCopyExF(d.renderer, texture, nullptr, &target, -c.rotation, nullptr,
                        c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
  }
  SDL_RenderSetClipRect(d.renderer, nullptr);
  if (d.frame % 60 == 0) d.Evict();
}

void SdlRenderBackend::Present() { SDL_RenderPresent(impl_->renderer); }

Vector2 SdlRenderBackend::MeasureText(const std::string& text, float fontSize, bool bold) {
  TTF_Font* font = impl_->Font(std::max(1, static_cast<int>(std::lround(fontSize))), bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0.55f * fontSize * text.size(), 1.2f * fontSize};
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
  const Vector2 size = impl_->Output();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                 surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) Log::Error("Could not write the screenshot " + file.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
