/*
 * Draws a parsed scene onto an in-memory surface and saves it as PNG. RenderToPng clears the
 * canvas to the background, then hands the commands in order to a Drawing, which caches pictures
 * and fonts for that one render. Each Draw overload returns an empty string or an error text, and
 * the first error ends the render before any file is written. TTF_Init must have run before a
 * scene with text is rendered.
 */
#include "SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <tuple>

namespace svgpreview {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Holds the renderer without owning it. The cached textures belong to that renderer, so a Drawing
// must be destroyed before it.
class Drawing final {
 public:
  Drawing(SDL_Renderer* renderer, std::filesystem::path fontFile) : renderer(renderer), fontFile(std::move(fontFile)) {}

  std::string Draw(const RectCommand& rect) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, rect.colour.r, rect.colour.g, rect.colour.b, rect.colour.a);
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRect(renderer, &area);
    return {};
  }

  std::string Draw(const SvgCommand& svg) {
    SDL_Texture* texture = Sprite(svg.file, svg.width, svg.height);
    if (texture == nullptr) return "cannot rasterise " + svg.file.string() + ": " + IMG_GetError();
    // The texture can be smaller than the box, so its real size is asked for. If a 100 by 60 box
    // yields a 60 by 60 texture, it is placed 20 pixels in from the left.
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The rasteriser keeps the aspect ratio; centre the result in the box.
    const SDL_Rect area{svg.x + (svg.width - width) / 2, svg.y + (svg.height - height) / 2, width, height};
    // Set on each draw because the cached texture is shared, and would otherwise keep the alpha of
    // the previous command. Adding 0.5 rounds to nearest: an alpha of 0.5 becomes 128.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(SDL_clamp(svg.alpha, 0.0, 1.0) * 255.0 + 0.5));
    // A null centre makes SDL turn the picture about the middle of its area.
    SDL_RenderCopyEx(renderer, texture, nullptr, &area, svg.rotation, nullptr,
                     svg.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return {};
  }

  std::string Draw(const TextCommand& label) {
    TTF_Font* font = Font(label.size);
    if (font == nullptr) return "cannot open font " + fontFile.string() + ": " + TTF_GetError();
    const SDL_Color colour{label.colour.r, label.colour.g, label.colour.b, label.colour.a};
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, label.text.c_str(), colour));
    if (!rendered) return std::string("cannot render text: ") + TTF_GetError();
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, rendered.get()));
    const SDL_Rect area{label.x, label.y, rendered->w, rendered->h};
    SDL_RenderCopy(renderer, texture.get(), nullptr, &area);
    return {};
  }

 private:
  // The size is part of the key because the SVG is rasterised anew for each size rather than
  // scaled. The returned pointer stays owned by the cache. Failures aren't stored, and leave their
  // reason in SDL's error text for the caller to report.
  SDL_Texture* Sprite(const std::filesystem::path& file, int width, int height) {
    const auto key = std::make_tuple(file.string(), width, height);
    if (auto found = sprites.find(key); found != sprites.end()) return found->second.get();
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (source == nullptr) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    // IMG_LoadSizedSVG_RW doesn't close its source, so it is closed here, before the result is
    // checked, on success and failure alike.
    SDL_RWclose(source);
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return sprites.emplace(key, std::move(texture)).first->second.get();
  }

  // Opens the font once per size, as a TTF_Font is tied to the size it was opened at. The cache
  // keeps ownership.
  TTF_Font* Font(int size) {
    if (auto found = fonts.find(size); found != fonts.end()) return found->second.get();
    std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(fontFile.string().c_str(), size));
    if (!font) return nullptr;
    return fonts.emplace(size, std::move(font)).first->second.get();
  }

  SDL_Renderer* renderer;
  std::filesystem::path fontFile;
  std::map<std::tuple<std::string, int, int>, TexturePtr> sprites;
  std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> fonts;
};

}  // namespace

SceneRenderer::SceneRenderer(std::filesystem::path fontFile) : fontFile(std::move(fontFile)) {}

std::string SceneRenderer::RenderToPng(const Scene& scene, const std::filesystem::path& output) const {
  SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, scene.canvas.width, scene.canvas.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) return std::string("cannot create the canvas: ") + SDL_GetError();
  // Declared outside the block so the result outlives the renderer, which is destroyed at the
  // closing brace, before the canvas it draws on is saved.
  std::string failure;
  {
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    if (!renderer) return std::string("cannot create the software renderer: ") + SDL_GetError();
    // SDL reads this hint when a texture is created, so it has to be set before the first sprite
    // is loaded. It smooths turned pictures.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Colour& background = scene.canvas.background;
    SDL_SetRenderDrawColor(renderer.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer.get());
    // Declared after the renderer so that it is destroyed first, while its textures can still be
    // released.
    Drawing drawing(renderer.get(), fontFile);
    for (const Command& command : scene.commands) {
      // Picks the Draw overload by the command's type; a new type in the variant won't compile
      // until it has one.
      failure = std::visit([&](const auto& each) { return drawing.Draw(each); }, command);
      if (!failure.empty()) break;
    }
    // SDL may queue drawing calls, and presenting makes sure they have reached the canvas pixels.
    SDL_RenderPresent(renderer.get());
  }
  if (!failure.empty()) return failure;
  if (IMG_SavePNG(canvas.get(), output.string().c_str()) != 0) {
    return "cannot write " + output.string() + ": " + IMG_GetError();
  }
  return {};
}

}  // namespace svgpreview
