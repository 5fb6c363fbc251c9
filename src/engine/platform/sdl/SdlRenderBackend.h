// SdlRenderBackend: draws draw lists with an SDL2 renderer -- sprites
// (SVGs rasterised at each whole-pixel size they are drawn at and cached,
// PNGs decoded once), filled rectangles and text through SDL2_ttf (each run
// cached by size, text, boldness, wrap width, colour and opacity step).
// Given a background queue, it makes the sprite rasters Prepare asks for
// there, ahead of the frame that first draws them (SpriteRasterStore), and
// shares a frame's own new rasters between the two threads. What is drawn
// is the same with or without the queue; only where and when the
// rasterising happens differs.
// Quads land on whole pixels, so an unrotated sprite or text run is a plain
// copy of a texture of its own size; in software that is the cheap path.
// Either draws into a window's renderer or, for benchmarks and tests, into
// an offscreen software surface. The offscreen surface keeps its pixels, so
// there a frame repaints only the tiles where what it draws differs from
// the frame before (RepaintTiles); the pixels are those of a full repaint.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/IRenderBackend.h"

namespace engine {

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
};

class SdlRenderBackend final : public IRenderBackend {
 public:
  // Draws with a window's SDL_Renderer (passed as void* so this header
  // stays free of SDL); does not own it.
  SdlRenderBackend(void* sdlRenderer, FontFiles fonts);
  // An offscreen software renderer of the given size; nullptr on failure.
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, FontFiles fonts);
  ~SdlRenderBackend() override;

  Vector2 OutputSize() const;
  void Draw(const DrawList& list, Color clearColor) override;
  void Prepare(const DrawCommand& upcoming) override;
  bool PreparesAhead() const override;
  void SetBackgroundQueue(BackgroundQueue queue) override;
  void Present() override;
  Vector2 MeasureText(const std::string& text, float fontSize, bool bold) override;
  // How a text command's run is drawn: its pixel size, wrapped as drawn, and
  // its font size, below the command's when the text was shrunk to fit.
  struct TextRun {
    Vector2 size;
    float fontSize = 0.0f;
  };
  TextRun TextRunOf(const DrawCommand& text);
  bool SaveScreenshot(const std::filesystem::path& file) override;
  size_t CachedTextures() const;
  // The next frame paints every pixel anew.
  void RepaintAll();
  // The pixels the last Draw painted anew (the whole screen for a window).
  long RepaintedPixels() const;
  // Sprite rasters made so far by the thread that draws, and by the queue.
  long RastersMadeOnMainThread() const;
  long RastersMadeInBackground() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
