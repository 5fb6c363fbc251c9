#include <gtest/gtest.h>

#include "ads/AdCoverPresenter.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlWindowDriver.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

namespace {

// The window draws the real cover over a bright screen; the screenshot (kept
// in the build directory for a look) is checked for the cover's parts.
TEST(AdCoverWindow, ScreenshotShowsTheCoverOverTheScreen) {
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  auto& screen = engine.GetScene().CreateUIObject("Screen");
  screen.Rect()->Stretch();
  screen.AddComponent<engine::Canvas>();
  screen.AddComponent<engine::Image>().color = {0.95f, 0.85f, 0.3f, 1.0f};
  GenericSystems::Ads::AdCoverPresenter cover(engine);
  cover.Open("Test", [] {});
  cover.Update(15.0, false);
  cover.Update(11.2, true);  // a quarter through, skip offered

  const auto file = std::filesystem::path(OFFBOARD_BINARY_DIR) / "ad-cover-screenshot.png";
  std::filesystem::remove(file);
  engine::WindowOptions options;
  options.maxFrames = 4;
  options.screenshotFile = file;
  options.screenshotFrame = 3;
  engine::SdlWindowDriver driver(loop, options);
  if (!driver.Open()) GTEST_SKIP() << "no display for a window";
  driver.Attach(engine);
  driver.Run();
  ASSERT_TRUE(driver.ScreenshotWritten());
  auto shot = engine::PixelImage::Load(file);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 540);
  ASSERT_EQ(shot->height, 960);
  // The corner: the yellow screen darkened almost to black by the shade.
  const auto corner = shot->At(5, 5);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 120);
  // The card's dark blue beside the countdown.
  const auto card = shot->At(60, 480);
  EXPECT_GT(card[2], card[0]);
  EXPECT_LT(card[0], 60);
  // The skip control: white, low on the card (card centre 480, half height 270, skip 75 px above its
  // bottom), left of its label.
  const auto skip = shot->At(180, 480 + 270 - 75);
  EXPECT_GT(skip[0] + skip[1] + skip[2], 700);
  // Some white digits in the countdown's box.
  int bright = 0;
  for (int x = 220; x < 320; ++x) {
    for (int y = 400; y < 500; ++y) {
      const auto p = shot->At(x, y);
      if (p[0] + p[1] + p[2] > 600) ++bright;
    }
  }
  EXPECT_GT(bright, 200);
}

}  // namespace
