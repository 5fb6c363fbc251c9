#include <gtest/gtest.h>

#include <algorithm>

#include "assets/AddressedAssetProvider.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlWindowDriver.h"
#include "engine/render/Image.h"
#include "engine/routines/RoutineRunner.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "loading/LoadingUIPresenter.h"
#include "support/TestGame.h"

using GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider;
using GenericSystems::LoadingOverlay::LoadingUIPresenter;

namespace {

// The real overlay content on a headless engine.
class LoadingOverlay : public ::testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  engine::Container container;
  engine::RoutineRunner runner{loop};
  AddressedAssetProvider assets{container, engine};
  LoadingOverlayProviderProvider overlay{assets};

  void SetUp() override {
    GenericSystems::LoadingOverlay::RegisterComponents();
    auto handle = runner.StartRoutine(overlay.Load());
    for (int i = 0; i < 10 && handle.IsRunning(); ++i) loop.RunFrame();
    ASSERT_NE(overlay.Presenter(), nullptr);
  }
  void Frames(int count) { testsupport::RunFrames(loop, count); }
  engine::SceneObject& Object() { return overlay.Presenter()->Object(); }
  std::vector<float> Alphas() {
    std::vector<float> alphas;
    for (auto& [image, authored] : overlay.Presenter()->ImageAlphas()) alphas.push_back(image->color.a);
    return alphas;
  }
  std::vector<float> Authored() {
    std::vector<float> alphas;
    for (auto& [image, authored] : overlay.Presenter()->ImageAlphas()) alphas.push_back(authored);
    return alphas;
  }
};

}  // namespace

TEST_F(LoadingOverlay, LoadMakesOneHiddenOverlay) {
  EXPECT_FALSE(Object().ActiveSelf());
  EXPECT_EQ(overlay.Presenter()->ImageAlphas().size(), 5u);
  auto* first = overlay.Presenter();
  auto handle = runner.StartRoutine(overlay.Load());
  EXPECT_FALSE(handle.IsRunning());  // already loaded: finishes at once
  EXPECT_EQ(overlay.Presenter(), first);
}

TEST_F(LoadingOverlay, ShowFadesInToTheAuthoredOpacitiesOnce) {
  auto& other = engine.GetScene().CreateObject("Screen");
  overlay.Show();
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_TRUE(Object().ActiveSelf());
  EXPECT_EQ(engine.GetScene().Roots().back(), &Object());
  EXPECT_EQ(Alphas(), std::vector<float>(5, 0.0f));
  Frames(4);
  const auto midway = Alphas();
  other.SetAsLastSibling();
  overlay.Show();  // only comes to the front again
  EXPECT_EQ(engine.GetScene().Roots().back(), &Object());
  EXPECT_EQ(Alphas(), midway);
  Frames(4);
  EXPECT_EQ(Alphas(), Authored());
  // The dots are authored below full opacity and fade back to that, not to 1.
  const auto authored = Authored();
  EXPECT_LT(*std::min_element(authored.begin(), authored.end()), 0.9f);
}

TEST_F(LoadingOverlay, HideFadesOutThenHidesAndShowDuringTheFadeDoesNotFadeIn) {
  overlay.Hide();  // not showing: nothing happens
  EXPECT_FALSE(Object().ActiveSelf());
  overlay.Show();
  Frames(8);
  overlay.Hide();
  EXPECT_TRUE(overlay.IsShowing());  // until the fade ends
  Frames(3);
  overlay.Show();  // to the front, no fade-in
  EXPECT_TRUE(overlay.IsShowing());
  Frames(5);
  EXPECT_FALSE(overlay.IsShowing());
  EXPECT_FALSE(Object().ActiveSelf());
  EXPECT_EQ(Alphas(), std::vector<float>(5, 0.0f));
  overlay.Show();  // a fresh fade-in after the fade-out ended
  Frames(8);
  EXPECT_EQ(Alphas(), Authored());
}

// A hide while a fade-out runs (one state's Enter after another's) fades
// out once: the earlier fade's end does not hide a later show.
TEST_F(LoadingOverlay, AHideDuringAFadeOutLeavesNoSecondEndToHideALaterShow) {
  overlay.Show();
  Frames(8);
  overlay.Hide();
  Frames(2);
  overlay.Show();  // no fade-in: the fade-out runs on
  overlay.Hide();  // the fade-out starts again
  for (int frame = 0; frame < 30 && overlay.IsShowing(); ++frame) Frames(1);
  ASSERT_FALSE(overlay.IsShowing());
  overlay.Show();  // the moment the overlay counts as hidden
  Frames(10);
  EXPECT_TRUE(overlay.IsShowing());
  EXPECT_TRUE(Object().ActiveSelf());
  EXPECT_EQ(Alphas(), Authored());
}

engine::Routine LoadAndShow(LoadingOverlayProviderProvider& overlay) {
  co_await overlay.Load();
  overlay.Show();
}

// The window driver draws the real overlay; the screenshot is checked for the
// overlay's colours over the empty screen's clear colour.
TEST(LoadingOverlayWindow, ScreenshotShowsTheOverlay) {
  GenericSystems::LoadingOverlay::RegisterComponents();
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  engine::Container container;
  engine::RoutineRunner runner(loop);
  AddressedAssetProvider assets(container, engine);
  LoadingOverlayProviderProvider overlay(assets);
  const auto file = std::filesystem::path(OFFBOARD_BINARY_DIR) / "loading-overlay-screenshot.png";
  std::filesystem::remove(file);
  engine::WindowOptions options;
  options.maxFrames = 20;
  options.screenshotFile = file;
  options.screenshotFrame = 18;
  engine::SdlWindowDriver driver(loop, options);
  if (!driver.Open()) GTEST_SKIP() << "no display for a window";
  driver.Attach(engine);
  runner.StartRoutine(LoadAndShow(overlay));
  driver.Run();
  ASSERT_TRUE(driver.ScreenshotWritten());
  auto shot = engine::PixelImage::Load(file);
  ASSERT_TRUE(shot);
  auto at = [&](int x, int y) { return shot->At(x, y); };
  EXPECT_EQ(shot->width, 540);
  // Top: the background's dark navy; centre above the middle: the white plane.
  const auto top = at(270, 5);
  EXPECT_LT(top[0], 40);
  EXPECT_LT(top[2], 90);
  const auto plane = at(270, 480 - 80);
  EXPECT_GT(plane[0] + plane[1] + plane[2], 600);
  // Bottom: the lighter blue of the gradient, unlike the clear colour (18, 32, 58).
  const auto bottom = at(270, 955);
  EXPECT_GT(bottom[2], 150);
}
