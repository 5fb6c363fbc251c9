// Test support: one frame drawn with an offscreen renderer, written as a PNG
// and read back, so a test can look at its pixels and a person at the file.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace testsupport
