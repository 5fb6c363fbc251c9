// HubScreenshotFixture: the hub in the real composition (HubMenuFixture)
// drawn with the real renderer offscreen at a chosen window size, with the
// colour checks the hub's screenshot tests make.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "support/Screenshot.h"
#include "ui/HubMenuFixture.h"

namespace hubtest {

using Rgb = std::array<int, 3>;

inline bool Near(const Rgb& colour, const Rgb& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - expected[i]) > tolerance) return false;
  }
  return true;
}

inline std::string Describe(const Rgb& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

struct Size {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class HubScreenshotFixture : public HubMenuFixture {
 protected:
  void UseSize(const Size& size) {
    Engine().PushInput(engine::InputEvent::Resized({static_cast<float>(size.width), static_cast<float>(size.height)}));
    Frames(2);
    backend = engine::SdlRenderBackend::CreateOffscreen(size.width, size.height,
                                                        {Engine().Options().fontFile, Engine().Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
  }

  // Draws the next frame into build/<name>.png and reads it back.
  engine::PixelImage Shot(const std::string& name) {
    return testsupport::Screenshot(Engine(), *backend, std::filesystem::path(OFFBOARD_BINARY_DIR) / (name + ".png"),
                                   [&] { Frames(1); });
  }

  // The screenshot's colour at a point of the object's rectangle, given as
  // shares of its width and height from the lower-left corner.
  static Rgb At(const engine::PixelImage& shot, const engine::SceneObject& object, float u, float v) {
    engine::Vector2 corners[4];
    object.Rect()->WorldCorners(corners);
    const float x = corners[0].x + (corners[2].x - corners[0].x) * u;
    const float y = corners[0].y + (corners[2].y - corners[0].y) * v;
    return shot.At(static_cast<int>(x), shot.height - 1 - static_cast<int>(y));
  }

  std::unique_ptr<engine::SdlRenderBackend> backend;
};

}  // namespace hubtest
