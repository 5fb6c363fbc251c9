/*
 * Draws short command lists with the SDL backend on a 200 x 100 offscreen surface and checks the
 * resulting pixels and the number of cached textures. Each Draw goes through a PNG screenshot that
 * is loaded again, so the tests see what was really painted over black. The cache count carries
 * over between the draws of one test, which is how reuse of a texture is told from making a new
 * one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "support/TestGame.h"

namespace {

using engine::DrawCommand;

// Pure white over a black clear colour: a pixel that is neither 0 nor 255 would betray a blended
// edge.
engine::SpriteRef WhiteSquare() {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#fff"/></svg>)";
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Svg,
                                          std::vector<unsigned char>(svg.begin(), svg.end()), 10, 10);
}

DrawCommand SpriteAt(engine::SpriteRef sprite, engine::Vector2 center, engine::Vector2 size) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Sprite;
  command.sprite = std::move(sprite);
  command.center = center;
  command.size = size;
  // White leaves the sprite's own colours untinted.
  command.color = engine::Color::White();
  return command;
}

// The SDL backend drawing offscreen in software (no display needed), read
// back through its screenshot.
class SdlRenderBackendTest : public ::testing::Test {
 protected:
  SdlRenderBackendTest() {
    engine::EngineOptions options;
    // This can come back null, and a constructor cannot end a test, so every test asserts backend
    // first.
    backend = engine::SdlRenderBackend::CreateOffscreen(200, 100, {options.fontFile, options.boldFontFile});
  }
  engine::PixelImage Draw(const engine::DrawList& list) {
    backend->Draw(list, engine::Color::Black());
    const auto file = directory.Path() / "frame.png";
    // The shot is taken before Present, because SDL leaves the contents of the back buffer
    // undefined after a present.
    EXPECT_TRUE(backend->SaveScreenshot(file));
    backend->Present();
    // A file that cannot be read gives an empty image, after the failure is noted above or by the
    // pixel checks that follow.
    return engine::PixelImage::Load(file).value_or(engine::PixelImage{});
  }

  testsupport::TempDirectory directory;
  std::unique_ptr<engine::SdlRenderBackend> backend;
};

TEST_F(SdlRenderBackendTest, SvgSpritesAreMadeAtTheDrawnSizeAndLandOnWholePixels) {
  ASSERT_TRUE(backend);
  auto square = WhiteSquare();
  // Left edge at x = 10.4, right edge at 30.6: whole pixels 10 to 30, a 21 x 20 texture.
  auto shot = Draw({SpriteAt(square, {20.5f, 50.0f}, {20.2f, 20.0f})});
  // Stops here when the screenshot could not be loaded, before its pixels are looked at.
  ASSERT_EQ(shot.width, 200);
  EXPECT_EQ(shot.At(9, 50), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(shot.At(10, 50), (std::array<int, 3>{255, 255, 255}));  // no half-covered edge
  EXPECT_EQ(shot.At(30, 50), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(shot.At(31, 50), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(backend->CachedTextures(), 1u);

  // One texture per pixel size, each made once.
  Draw({SpriteAt(square, {50, 50}, {25, 20}), SpriteAt(square, {100, 50}, {40, 40})});
  EXPECT_EQ(backend->CachedTextures(), 3u);
  // All three sizes exist by now. The 21 x 20 one was made by the first shot, whose width of 20.2
  // came to 21 whole pixels, so the cache must not grow.
  Draw({SpriteAt(square, {60, 50}, {25, 20}), SpriteAt(square, {120, 50}, {40, 40}),
        SpriteAt(square, {150, 50}, {21, 20})});
  EXPECT_EQ(backend->CachedTextures(), 3u);
}

// The SVG reader keeps an image's aspect; a sprite drawn at a size of
// another aspect still fills its pixels exactly, each row as the nearest
// source row.
TEST_F(SdlRenderBackendTest, AnSvgDrawnAtAnotherAspectFillsItsPixelsExactly) {
  ASSERT_TRUE(backend);
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
      R"(<rect width="10" height="5" fill="#f00"/><rect y="5" width="10" height="5" fill="#00f"/></svg>)";
  auto halves = std::make_shared<engine::Sprite>(engine::Sprite::Format::Svg,
                                                 std::vector<unsigned char>(svg.begin(), svg.end()), 10, 10);
  // Columns 10 to 19, rows 44 to 54 from the top: eleven rows from ten.
  auto shot = Draw({SpriteAt(halves, {15, 50.5f}, {10, 11})});
  // Centres count y upwards from the bottom: 50.5 with a height of 11 spans 45 to 56 there, which
  // is 44 to 55 counted from the top. The loop takes one more row on either side to catch spill.
  for (int y = 43; y <= 55; ++y) {
    // Six red rows, then five blue. Row 49 is the middle one of the eleven and lies on the seam;
    // it has to be wholly red, not a mix of both.
    const std::array<int, 3> expected = y < 44 || y > 54 ? std::array<int, 3>{0, 0, 0}
                                        : y <= 49        ? std::array<int, 3>{255, 0, 0}
                                                         : std::array<int, 3>{0, 0, 255};
    EXPECT_EQ(shot.At(10, y), expected) << "row " << y;
    EXPECT_EQ(shot.At(19, y), expected) << "row " << y;
    EXPECT_EQ(shot.At(9, y), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(shot.At(20, y), (std::array<int, 3>{0, 0, 0}));
  }
}

TEST_F(SdlRenderBackendTest, AFrameRasterisesAboutOneScreenOfNewSizesAndDrawsTheRestFromTheNearest) {
  ASSERT_TRUE(backend);
  auto square = WhiteSquare();
  // Each of these is as big as a whole 540 x 960 screen.
  const engine::DrawList big = {SpriteAt(square, {100, 50}, {540, 960}), SpriteAt(square, {100, 50}, {550, 960}),
                                SpriteAt(square, {100, 50}, {560, 960})};
  // The first sprite uses up the frame's allowance for new textures. Sizes already cached cost
  // nothing, so each repeat of the same list has room for one more: 1, then 2, then 3.
  auto shot = Draw(big);
  EXPECT_EQ(backend->CachedTextures(), 1u);  // the others were drawn scaled from it
  // The topmost sprite here is one drawn scaled, so this shows that it was not left out.
  EXPECT_EQ(shot.At(100, 50), (std::array<int, 3>{255, 255, 255}));
  Draw(big);
  EXPECT_EQ(backend->CachedTextures(), 2u);
  Draw(big);
  EXPECT_EQ(backend->CachedTextures(), 3u);
}

TEST_F(SdlRenderBackendTest, TextIsDrawnInItsColourAndOpacityAndCachedPerOpacityStep) {
  ASSERT_TRUE(backend);
  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.text = "MMMM";
  text.fontSize = 40;
  text.wrap = false;
  text.center = {100, 50};
  text.size = {200, 100};
  text.color = {1.0f, 0.0f, 0.0f, 0.5f};
  auto shot = Draw({text});
  int reddest = 0;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 100; ++y) {
      const auto p = shot.At(x, y);
      EXPECT_EQ(p[1] + p[2], 0) << x << ", " << y;  // red only
      // Glyph edges are only partly covered and come out darker, so the brightest pixel is the one
      // that shows the opacity.
      reddest = std::max(reddest, p[0]);
    }
  }
  // Half of 255 over black is about 128; the tolerance allows for rounding.
  EXPECT_NEAR(reddest, 128, 3);  // full coverage at half opacity
  EXPECT_EQ(backend->CachedTextures(), 1u);
  text.color.a = 0.501f;  // the same step
  Draw({text});
  EXPECT_EQ(backend->CachedTextures(), 1u);
  // A clearly different opacity needs a text texture of its own, so opacity is part of what the
  // cache tells apart.
  text.color.a = 0.25f;
  Draw({text});
  EXPECT_EQ(backend->CachedTextures(), 2u);
}

TEST_F(SdlRenderBackendTest, PlainRectanglesBlendOverTheClearColour) {
  ASSERT_TRUE(backend);
  DrawCommand rect;
  rect.kind = DrawCommand::Kind::Rect;
  rect.center = {100, 50};
  rect.size = {50, 50};
  rect.color = {0.0f, 0.0f, 1.0f, 0.5f};
  // The rectangle spans x 75 to 125, so (100, 50) lies inside it and (10, 50) still shows the
  // clear colour.
  auto shot = Draw({rect});
  const auto inside = shot.At(100, 50);
  EXPECT_EQ(inside[0], 0);
  EXPECT_NEAR(inside[2], 128, 2);
  EXPECT_EQ(shot.At(10, 50), (std::array<int, 3>{0, 0, 0}));
  // A filled rectangle is drawn without any texture, so the cache stays empty.
  EXPECT_EQ(backend->CachedTextures(), 0u);
}

}  // namespace
