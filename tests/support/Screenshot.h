// Test support: one frame drawn with an offscreen renderer, written as a PNG
// and read back, so a test can look at its pixels and a person at the file.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "engine/Engine.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"

namespace testsupport {

// Draws the frame `runFrame` runs with `backend` in place of the engine's
// renderer (the other frames are not drawn, which keeps tests fast) into
// `file`. The image read back; an empty one, with a test failure, when no
// file was written.
inline engine::PixelImage Screenshot(engine::Engine& engine, engine::SdlRenderBackend& backend,
                                     const std::filesystem::path& file, const std::function<void()>& runFrame) {
  std::filesystem::remove(file);
  engine.SetRenderBackend(&backend);
  engine.GetRenderer().Invalidate();
  engine.GetRenderer().RequestScreenshot(file);
  runFrame();
  engine.SetRenderBackend(nullptr);
  EXPECT_TRUE(engine.GetRenderer().LastScreenshotSucceeded()) << file;
  auto image = engine::PixelImage::Load(file);
  EXPECT_TRUE(image) << file;
  return image.value_or(engine::PixelImage{});
}

// The colour at a screen point (y up from the bottom, as the scene's screen
// coordinates run); {-1, -1, -1} outside the image.
inline std::array<int, 3> PixelAtScreen(const engine::PixelImage& shot, engine::Vector2 screen) {
  const int x = static_cast<int>(screen.x);
  const int y = shot.height - 1 - static_cast<int>(screen.y);
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return {-1, -1, -1};
  return shot.At(x, y);
}

}  // namespace testsupport
