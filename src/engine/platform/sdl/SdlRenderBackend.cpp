#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/sdl/RepaintTiles.h"
#include "engine/platform/sdl/SpriteRasterStore.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Textures not drawn for this many frames are freed.
constexpr int EvictAfterFrames = 300;

// New SVG rasterisations per frame, in pixels (about one full screen). A
// sprite whose drawn size keeps changing (a scale tween) gets a texture per
// pixel size, rasterised as it first shows up; past this budget (the first
// rasterisation of a frame always goes ahead) a frame draws the nearest size
// already made, scaled, and rasterises in a later frame. Rasters made ahead
// (see Prepare) do not count.
constexpr long RasterPixelsPerFrame = 540L * 960L;

// Whole-pixel destination of a quad (top-left origin). Rounding the edges,
// not the size, keeps neighbouring quads seamless; a copy of a texture of
// exactly this size is a plain blit instead of a scaled one.
SDL_Rect PixelRect(float left, float top, float width, float height) {
  const int x0 = static_cast<int>(std::lround(left));
  const int y0 = static_cast<int>(std::lround(top));
  const int x1 = static_cast<int>(std::lround(left + width));
  const int y1 = static_cast<int>(std::lround(top + height));
  return {x0, y0, x1 - x0, y1 - y0};
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every pixel fully opaque
  int lastUsed = 0;
  int fontSize = 0;  // text: the size drawn, below the asked one when the text was shrunk to fit
};

// A sprite's texture: its id and the pixel size it was rasterised at (0 x 0
// for a PNG, decoded once at its own size).
using SpriteKey = SpriteRasterStore::Key;

SpriteKey KeyOf(const Sprite& sprite, int width, int height) {
  const bool svg = sprite.GetFormat() == Sprite::Format::Svg;
  return {sprite.Id(), svg ? std::max(1, width) : 0, svg ? std::max(1, height) : 0};
}

long PixelsOf(const SpriteKey& key) { return static_cast<long>(std::get<1>(key)) * std::get<2>(key); }

// Text runs are drawn in their colour, opacity included, so that drawing
// them needs no colour or alpha modulation: in software a modulated blit
// costs about nine times a plain one. Opacity is kept in 64 steps, so a
// fade makes at most 64 runs of a label. Runs are looked up by a view of the
// text, so that finding a cached run copies nothing.
constexpr int OpacitySteps = 63;

// Whether a rendered run fits its box: a line no wider than the box (a
// pixel of rounding), wrapped lines no taller than it (a single line may
// overhang by its descent, which the eye does not notice). A box of no size
// is a label placed by its anchor alone: anything fits.
bool Fits(const SDL_Surface& run, TTF_Font* font, int wrap, int boxWidth, int boxHeight) {
  if (boxWidth <= 0 || boxHeight <= 0) return true;
  if (wrap == 0) return run.w <= boxWidth + 2;
  const int line = std::max(1, TTF_FontLineSkip(font));
  return run.h <= line * 3 / 2 || run.h <= boxHeight + line / 2;
}

struct TextKey {
  std::string text;
  int size;
  bool bold;
  int wrap;
  int column;
  std::uint32_t rgba;
  int boxWidth;
  int boxHeight;
};
struct TextKeyView {
  std::string_view text;
  int size;
  bool bold;
  int wrap;
  int column;
  std::uint32_t rgba;
  int boxWidth;
  int boxHeight;
};
struct TextKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return std::tie(a.size, a.bold, a.wrap, a.column, a.rgba, a.boxWidth, a.boxHeight, a.text) <
           std::tie(b.size, b.bold, b.wrap, b.column, b.rgba, b.boxWidth, b.boxHeight, b.text);
  }
};

// Whether every pixel of an ARGB8888 surface is fully opaque: blending it
// unmodulated is then a plain copy, which in software is several times
// cheaper.
bool IsOpaque(SDL_Surface* surface) {
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    opaque = std::all_of(row, row + surface->w, [](Uint32 pixel) { return (pixel >> 24) == 0xffu; });
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// Multiplies the alpha of an ARGB8888 surface by alpha / 255.
void ScaleAlpha(SDL_Surface* surface, Uint8 alpha) {
  if (alpha == 255 || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) return;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 a = ((row[x] >> 24) * alpha + 127) / 255;
      row[x] = (row[x] & 0x00ffffffu) | (a << 24);
    }
  }
  SDL_UnlockSurface(surface);
}

// What one command comes to on the screen: the texture (none for a filled
// rectangle), where it lands, its modulation and clip. Two frames whose ops
// are equal paint the same pixels, so comparing ops finds what changed.
struct DrawOp {
  enum class Kind : Uint8 { Fill, Copy, CopyEx };
  Kind kind = Kind::Fill;
  SDL_Texture* texture = nullptr;
  SDL_Rect target{};  // Fill, Copy
  SDL_FRect exact{};  // CopyEx: the unrotated quad
  double angle = 0.0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{};    // Fill: the colour; else colour and alpha modulation
  bool opaque = false;  // Copy: an opaque texture, unmodulated: copied without blending
  bool clipped = false;
  SDL_Rect clip{};
  // Drawn in one go, never in parts: a turned copy (the renderer turns the
  // whole texture for each call, which is most of its cost) and a copy from
  // a texture not of the target's size (a scaled blit, whose sampling
  // shifts when it is clipped).
  bool whole = false;
  PixelBox box;  // every pixel it may change

  friend bool operator==(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && a.texture == b.texture && SDL_RectEquals(&a.target, &b.target) &&
           a.exact.x == b.exact.x && a.exact.y == b.exact.y && a.exact.w == b.exact.w && a.exact.h == b.exact.h &&
           a.angle == b.angle && a.flip == b.flip && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.clipped == b.clipped && a.opaque == b.opaque &&
           (!a.clipped || SDL_RectEquals(&a.clip, &b.clip)) && a.whole == b.whole;
  }
};

PixelBox BoxOf(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// The pixels an op may change, on a screen of that size.
PixelBox TouchedBox(const DrawOp& op, int width, int height) {
  PixelBox box = BoxOf(op.target);
  if (op.kind == DrawOp::Kind::CopyEx) {
    // The turned quad's bounds; the software renderer places the turned
    // texture on whole pixels from a truncated quad, which may add a pixel
    // or two on either side.
    constexpr double Margin = 2.0;
    const double turn = op.angle * 3.14159265358979323846 / 180.0;
    const double c = std::abs(std::cos(turn));
    const double s = std::abs(std::sin(turn));
    const double halfW = (op.exact.w * c + op.exact.h * s) / 2 + Margin;
    const double halfH = (op.exact.w * s + op.exact.h * c) / 2 + Margin;
    const double cx = op.exact.x + op.exact.w / 2.0;
    const double cy = op.exact.y + op.exact.h / 2.0;
    const int x0 = static_cast<int>(std::floor(cx - halfW));
    const int y0 = static_cast<int>(std::floor(cy - halfH));
    box = {x0, y0, static_cast<int>(std::ceil(cx + halfW)) - x0, static_cast<int>(std::ceil(cy + halfH)) - y0};
  }
  if (op.clipped) box = box.Intersect(BoxOf(op.clip));
  return box.Intersect({0, 0, width, height});
}

// Marks what differs between two frames' ops: every op of either frame
// that is not part of a common subsequence of both. A pixel that no such op
// touches is covered by the same ops in the same order in both frames, so
// it is unchanged. Ops usually match in place; where they do not, a short
// look ahead in both lists finds the next match (a command added or gone,
// as particles come and go), else both count as changed.
void MarkChangedOps(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, RepaintTiles& tiles) {
  constexpr size_t LookAhead = 48;
  size_t i = 0, j = 0;
  while (i < before.size() && j < now.size()) {
    if (before[i] == now[j]) {
      ++i;
      ++j;
      continue;
    }
    size_t skipBefore = 0, skipNow = 0;
    for (size_t k = 1; k <= LookAhead && !skipBefore && !skipNow; ++k) {
      if (i + k < before.size() && before[i + k] == now[j]) skipBefore = k;
      if (j + k < now.size() && now[j + k] == before[i]) skipNow = k;
    }
    if (skipBefore) {
      for (size_t k = 0; k < skipBefore; ++k) tiles.Mark(before[i + k].box);
      i += skipBefore;
    } else if (skipNow) {
      for (size_t k = 0; k < skipNow; ++k) tiles.Mark(now[j + k].box);
      j += skipNow;
    } else {
      tiles.Mark(before[i++].box);
      tiles.Mark(now[j++].box);
    }
  }
  for (; i < before.size(); ++i) tiles.Mark(before[i].box);
  for (; j < now.size(); ++j) tiles.Mark(now[j].box);
}

}  // namespace

struct SdlRenderBackend::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;  // owned when offscreen
  bool ownsRenderer = false;
  FontFiles fonts;
  bool ttfReady = false;
  int frame = 0;
  SDL_Texture* white = nullptr;
  std::map<SpriteKey, CachedTexture> sprites;
  std::map<TextKey, CachedTexture, TextKeyLess> texts;
  std::shared_ptr<SpriteRasterStore> rasters = std::make_shared<SpriteRasterStore>();
  long rasterisedThisFrame = 0;  // SVG pixels this frame had to rasterise
  // The frame's plan: per command, the texture to draw it with (see Plan).
  std::vector<std::optional<SpriteKey>> planned;
  std::set<SpriteKey> madeThisFrame;
  std::vector<SpriteKey> neededNow;
  std::map<std::pair<int, bool>, TTF_Font*> openFonts;
  bool fontWarned = false;
  // The ops of the frame being drawn, and those the offscreen surface shows
  // (valid once a frame was drawn there and nothing else wrote to it): a
  // frame repaints only the tiles where the two differ.
  std::vector<DrawOp> ops;
  std::vector<DrawOp> shown;
  bool shownValid = false;
  Color shownClear;
  RepaintTiles repaint;
  long repaintedPixels = 0;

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

  // The software renderer clears pixel by pixel; our own offscreen surface
  // is filled directly once the queued drawing has run, several times faster.
  void Clear(Color color, const std::vector<PixelBox>& rects) {
    if (offscreen && offscreen->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_RenderFlush(renderer) == 0 &&
        SDL_LockSurface(offscreen) == 0) {
      const Uint32 pixel = SDL_MapRGBA(offscreen->format, Channel(color.r), Channel(color.g), Channel(color.b), 255);
      for (const PixelBox& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
          auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(offscreen->pixels) + y * offscreen->pitch);
          std::fill(row + rect.x, row + rect.x + rect.w, pixel);
        }
      }
      SDL_UnlockSurface(offscreen);
      return;
    }
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer);
  }

  Vector2 Output() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Textures are kept in ARGB8888, the software target's own format, which
  // every SDL renderer takes: blending a texture of another byte order (SVGs
  // come as RGBA) goes through a generic per-pixel path several times slower.
  SDL_Texture* Upload(SDL_Surface* surface) {
    SDL_Surface* converted = nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    if (converted) SDL_FreeSurface(converted);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }

  // The unrotated whole-pixel size a sprite command is rasterised at;
  // nullopt when it covers no pixel. Rotated quads are rasterised at their
  // unrotated size.
  static std::optional<std::pair<int, int>> RasterSize(const DrawCommand& c, float height) {
    const bool plain = c.rotation == 0.0f && !c.flipX;
    const SDL_Rect target =
        PixelRect(c.center.x - c.size.x / 2, height - c.center.y - c.size.y / 2, c.size.x, c.size.y);
    const int w = plain ? target.w : static_cast<int>(std::lround(c.size.x));
    const int h = plain ? target.h : static_cast<int>(std::lround(c.size.y));
    if (w <= 0 || h <= 0) return std::nullopt;
    return std::pair{w, h};
  }

  // Decides, before anything is drawn, which texture each sprite command is
  // drawn with: its exact size when cached or made ahead, else made now --
  // unless the frame is past its budget and some size of the sprite is at
  // hand, which is drawn scaled instead (and, with a background queue, the
  // exact size is made ahead for the next frame). Deciding first lets the
  // frame's new rasters be made by both threads at once (MakeRasters).
  void Plan(const DrawList& list, float height) {
    planned.assign(list.size(), std::nullopt);
    madeThisFrame.clear();
    neededNow.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const DrawCommand& c = list[i];
      if (c.kind != DrawCommand::Kind::Sprite || !c.sprite) continue;
      const auto size = RasterSize(c, height);
      if (!size) continue;
      const SpriteKey key = KeyOf(*c.sprite, size->first, size->second);
      planned[i] = key;
      if (sprites.contains(key) || madeThisFrame.contains(key)) continue;
      const bool svg = c.sprite->GetFormat() == Sprite::Format::Svg;
      if (!rasters->Has(key) && svg && rasterisedThisFrame > 0 &&
          rasterisedThisFrame + PixelsOf(key) > RasterPixelsPerFrame) {
        // The first of a frame always goes ahead, so that every size gets made.
        if (auto nearest = NearestSize(key)) {
          planned[i] = nearest;
          if (rasters->HasBackgroundQueue()) rasters->Request(c.sprite, key, SpriteRasterStore::Urgency::Ahead, frame);
          continue;
        }
      }
      if (!rasters->Has(key) && svg) rasterisedThisFrame += PixelsOf(key);
      rasters->Request(c.sprite, key, SpriteRasterStore::Urgency::Now, frame);
      madeThisFrame.insert(key);
      neededNow.push_back(key);
    }
  }

  // The frame's new rasters: the main thread makes them from the last while
  // the loader's thread (when there is one) makes them from the first.
  void MakeRasters() {
    rasters->MakeWaiting(neededNow);
    for (const auto& key : neededNow) {
      CachedTexture entry;
      if (auto surface = rasters->Take(key)) {
        entry.texture = Upload(surface.get());
        entry.width = surface->w;
        entry.height = surface->h;
        entry.opaque = IsOpaque(surface.get());
      }
      sprites.insert_or_assign(key, entry);
    }
  }

  // The size of the same sprite closest to the key's among those cached or
  // made in this frame (the smaller on a tie), or nullopt.
  std::optional<SpriteKey> NearestSize(const SpriteKey& key) const {
    const auto [id, width, height] = key;
    std::optional<SpriteKey> best;
    int bestDistance = 0;
    auto consider = [&](const SpriteKey& candidate) {
      const int distance = std::abs(std::get<1>(candidate) - width) + std::abs(std::get<2>(candidate) - height);
      if (!best || distance < bestDistance || (distance == bestDistance && candidate < *best)) {
        best = candidate;
        bestDistance = distance;
      }
    };
    for (auto it = sprites.lower_bound({id, 0, 0}); it != sprites.end() && std::get<0>(it->first) == id; ++it) {
      if (it->second.texture) consider(it->first);
    }
    for (auto it = madeThisFrame.lower_bound({id, 0, 0}); it != madeThisFrame.end() && std::get<0>(*it) == id; ++it) {
      consider(*it);
    }
    return best;
  }

  // Has the raster of an upcoming command made ahead, on the loader's thread.
  void PrepareCommand(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || !rasters->HasBackgroundQueue()) return;
    const Vector2 output = Output();
    const auto size = RasterSize(c, output.y);
    // A guess may be wild; what is drawn is never made ahead past this.
    if (!size || static_cast<float>(size->first) * static_cast<float>(size->second) > 4.0f * output.x * output.y) {
      return;
    }
    const SpriteKey key = KeyOf(*c.sprite, size->first, size->second);
    if (!sprites.contains(key)) rasters->Request(c.sprite, key, SpriteRasterStore::Urgency::Ahead, frame);
  }

  CachedTexture* TextTexture(const DrawCommand& c) {
    const int size = std::max(1, static_cast<int>(std::lround(c.fontSize)));
    const int wrap = c.wrap ? std::max(1, static_cast<int>(c.size.x)) : 0;
    const int column = static_cast<int>(c.alignment) % 3;
    const int opacity = static_cast<int>(std::lround(std::clamp(c.color.a, 0.0f, 1.0f) * OpacitySteps));
    const Uint8 alpha = static_cast<Uint8>(opacity * 255 / OpacitySteps);
    const std::uint32_t rgba = (std::uint32_t{Channel(c.color.r)} << 24) | (std::uint32_t{Channel(c.color.g)} << 16) |
                               (std::uint32_t{Channel(c.color.b)} << 8) | alpha;
    const int boxWidth = static_cast<int>(std::lround(c.size.x));
    const int boxHeight = static_cast<int>(std::lround(c.size.y));
    const TextKeyView view{c.text, size, c.bold, wrap, column, rgba, boxWidth, boxHeight};
    auto it = texts.find(view);
    if (it == texts.end()) {
      CachedTexture entry;
      const SDL_Color color{Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), 255};
      SDL_Surface* surface = nullptr;
      // A text too big for its box is drawn smaller until it fits (down to a
      // floor that stays readable), so a longer translation never spills out.
      const int smallest = std::max(1, size * 3 / 5);
      for (int tried = size;; tried = std::max(smallest, tried * 15 / 16)) {
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        TTF_Font* font = Font(tried, c.bold);
        if (!font) break;
        TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), color, wrap)
                           : TTF_RenderUTF8_Blended(font, c.text.c_str(), color);
        entry.fontSize = tried;
        if (!surface || tried == smallest || Fits(*surface, font, wrap, boxWidth, boxHeight)) break;
      }
      if (surface) {
        ScaleAlpha(surface, alpha);
        entry.texture = Upload(surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
      }
      it = texts.emplace(TextKey{c.text, size, c.bold, wrap, column, rgba, boxWidth, boxHeight}, entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }

  // The frame's ops, one per command that draws anything, in list order.
  void BuildOps(const DrawList& list, Vector2 output) {
    const float height = output.y;
    ops.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const DrawCommand& c = list[i];
      DrawOp op;
      if (c.clipped) {
        op.clipped = true;
        op.clip = {static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(height - c.clip.YMax())),
                   static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
      }
      const float left = c.center.x - c.size.x / 2;
      const float top = height - c.center.y - c.size.y / 2;
      SDL_Rect target = PixelRect(left, top, c.size.x, c.size.y);
      const bool plain = c.rotation == 0.0f && !c.flipX;
      if (c.kind == DrawCommand::Kind::Rect && plain) {
        // A filled rectangle: far cheaper than stretching a one-pixel texture.
        op.kind = DrawOp::Kind::Fill;
        op.target = target;
        op.color = {Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), Channel(c.color.a)};
      } else {
        const CachedTexture* cached = nullptr;
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
          if (!planned[i]) continue;
          auto found = sprites.find(*planned[i]);
          if (found == sprites.end()) continue;
          found->second.lastUsed = frame;
          cached = &found->second;
          op.texture = cached->texture;
        } else if (c.kind == DrawCommand::Kind::Rect) {
          op.texture = white;
        } else if (c.kind == DrawCommand::Kind::Text) {
          cached = TextTexture(c);
          if (!cached) continue;
          op.texture = cached->texture;
          const float w = static_cast<float>(cached->width);
          const float h = static_cast<float>(cached->height);
          const int column = static_cast<int>(c.alignment) % 3;
          const int row = static_cast<int>(c.alignment) / 3;
          // The run's own size at a whole-pixel place: a plain blit, crisp glyphs.
          target = {static_cast<int>(std::lround(left + (column == 0   ? 0
                                                         : column == 1 ? (c.size.x - w) / 2
                                                                       : c.size.x - w))),
                    static_cast<int>(std::lround(top + (row == 0   ? 0
                                                        : row == 1 ? (c.size.y - h) / 2
                                                                   : c.size.y - h))),
                    cached->width, cached->height};
        }
        if (!op.texture) continue;
        op.color = c.kind == DrawCommand::Kind::Text
                       ? SDL_Color{255, 255, 255, 255}
                       : SDL_Color{Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), Channel(c.color.a)};
        // The plain copy is much cheaper than the rotating one in software.
        if (plain) {
          op.kind = DrawOp::Kind::Copy;
          op.target = target;
          op.opaque = cached && cached->opaque && op.color.r == 255 && op.color.g == 255 && op.color.b == 255 &&
                      op.color.a == 255;
          op.whole = cached && (cached->width != target.w || cached->height != target.h);
        } else {
          op.kind = DrawOp::Kind::CopyEx;
          // Text keeps its run's own size; other quads their exact one.
          op.exact = c.kind == DrawCommand::Kind::Text
                         ? SDL_FRect{static_cast<float>(target.x), static_cast<float>(target.y),
                                     static_cast<float>(target.w), static_cast<float>(target.h)}
                         : SDL_FRect{left, top, c.size.x, c.size.y};
          op.angle = -c.rotation;
          op.flip = c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
          op.whole = true;
        }
      }
      op.box = TouchedBox(op, static_cast<int>(output.x), static_cast<int>(output.y));
      ops.push_back(op);
    }
  }

  void Issue(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Fill) {
      SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRect(renderer, &op.target);
      return;
    }
    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(op.texture, op.color.a);
    if (op.kind == DrawOp::Kind::Copy) {
      SDL_SetTextureBlendMode(op.texture, op.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, op.texture, nullptr, &op.target);
    } else {
      SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
      SDL_RenderCopyExF(renderer, op.texture, nullptr, &op.exact, op.angle, nullptr, op.flip);
    }
  }

  // Clears and draws the tiles that changed since the frame the offscreen
  // surface shows -- every pixel for a window, whose buffer is not kept,
  // and for the first frame. Op by op in list order, each is drawn clipped
  // to every repainted rectangle it meets, so a repainted pixel ends as a
  // full repaint would paint it; an op drawn whole has all of its pixels
  // repainted first, and is drawn once.
  void Paint(Color clear, Vector2 output) {
    const int width = static_cast<int>(output.x);
    const int height = static_cast<int>(output.y);
    repaint.Reset(width, height);
    if (!offscreen || !shownValid || !(clear == shownClear)) {
      repaint.MarkAll();
    } else {
      MarkChangedOps(shown, ops, repaint);
      // Marking one op's bounds may reach another's.
      for (bool grew = repaint.Any(); grew;) {
        grew = false;
        for (const DrawOp& op : ops) {
          if (op.whole && repaint.Touches(op.box) && !repaint.Covers(op.box)) {
            repaint.Mark(op.box);
            grew = true;
          }
        }
      }
    }
    const std::vector<PixelBox> rects = repaint.Rects();
    repaintedPixels = 0;
    for (const PixelBox& rect : rects) repaintedPixels += static_cast<long>(rect.w) * rect.h;
    if (!rects.empty()) {
      Clear(clear, rects);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      const PixelBox screen{0, 0, width, height};
      std::optional<PixelBox> clipNow;
      auto issueWithin = [&](const DrawOp& op, const PixelBox& clip) {
        if (!clipNow || !(*clipNow == clip)) {
          const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
          SDL_RenderSetClipRect(renderer, &sdlClip);
          clipNow = clip;
        }
        Issue(op);
      };
      for (const DrawOp& op : ops) {
        if (op.box.Empty()) continue;
        if (op.whole) {
          // Clipped as a full repaint clips it: its bounds only say where it may paint.
          if (repaint.Touches(op.box)) issueWithin(op, op.clipped ? BoxOf(op.clip).Intersect(screen) : screen);
          continue;
        }
        for (const PixelBox& rect : rects) {
          const PixelBox clip = op.box.Intersect(rect);
          if (!clip.Empty()) issueWithin(op, clip);
        }
      }
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    std::swap(shown, ops);
    shownValid = true;
    shownClear = clear;
  }

  void Evict() {
    auto stale = [this](const auto& item) {
      if (frame - item.second.lastUsed <= EvictAfterFrames) return false;
      if (item.second.texture) SDL_DestroyTexture(item.second.texture);
      return true;
    };
    std::erase_if(sprites, stale);
    std::erase_if(texts, stale);
    rasters->DropUnwantedSince(frame - EvictAfterFrames);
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
  d.rasterisedThisFrame = 0;
  const Vector2 output = d.Output();
  d.Plan(list, output.y);
  d.MakeRasters();
  d.BuildOps(list, output);
  SDL_RenderSetClipRect(d.renderer, nullptr);
  d.Paint(clear, output);
  if (d.frame % 60 == 0) d.Evict();
}

void SdlRenderBackend::RepaintAll() { impl_->shownValid = false; }

long SdlRenderBackend::RepaintedPixels() const { return impl_->repaintedPixels; }

void SdlRenderBackend::SetBackgroundQueue(BackgroundQueue queue) {
  impl_->rasters->SetBackgroundQueue(std::move(queue));
}

void SdlRenderBackend::Prepare(const DrawCommand& upcoming) { impl_->PrepareCommand(upcoming); }

bool SdlRenderBackend::PreparesAhead() const { return impl_->rasters->HasBackgroundQueue(); }

long SdlRenderBackend::RastersMadeOnMainThread() const { return impl_->rasters->MadeHere(); }

long SdlRenderBackend::RastersMadeInBackground() const { return impl_->rasters->MadeInBackground(); }

void SdlRenderBackend::Present() { SDL_RenderPresent(impl_->renderer); }

Vector2 SdlRenderBackend::MeasureText(const std::string& text, float fontSize, bool bold) {
  TTF_Font* font = impl_->Font(std::max(1, static_cast<int>(std::lround(fontSize))), bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0.55f * fontSize * text.size(), 1.2f * fontSize};
  return {static_cast<float>(w), static_cast<float>(h)};
}

SdlRenderBackend::TextRun SdlRenderBackend::TextRunOf(const DrawCommand& text) {
  const auto* cached = impl_->TextTexture(text);
  if (!cached) return {};
  return {{static_cast<float>(cached->width), static_cast<float>(cached->height)},
          static_cast<float>(cached->fontSize)};
}

bool SdlRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
  const Vector2 size = impl_->Output();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok =
      SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
      IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) Log::Error("Could not write the screenshot " + file.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
