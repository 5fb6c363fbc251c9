// Draws the level map with the real renderer offscreen, at a phone and a
// desktop window size, and writes build/levelmap-<name>-<width>x<height>.png:
// a new player's map, a map at level 26 with stars, the lock breaking away,
// and both level pop-ups. The checks are what a player would see wrong: the
// current level off the middle or off screen, its badge not drawn, a pop-up
// card that leaves the screen or is not the dialogs' cream.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelMapFixture.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "support/Screenshot.h"
#include "ui/map/LevelSelectPopUIPresenter.h"
#include "ui/map/LevelWidgetView.h"
#include "ui/map/LockWidget.h"
#include "ui/map/MapSelectionUIPresenter.h"

namespace {

using Colour = std::array<int, 3>;
const Colour Cream{244, 236, 223};

bool Near(const Colour& a, const Colour& b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

// Stars earned on the first 25 levels, a mix as a player leaves them.
std::vector<int> MidwayProgress() {
  std::vector<int> stars;
  for (int level = 0; level < 25; ++level) stars.push_back(1 + (level * 7) % 3);
  stars.push_back(0);
  return stars;
}

class LevelMapScreenshot : public uitest::LevelMapFixture {
 protected:
  engine::PixelImage Shot(engine::SdlRenderBackend& backend, const std::string& name) {
    return testsupport::Screenshot(Engine(), backend,
                                   std::filesystem::path(OFFBOARD_BINARY_DIR) / ("levelmap-" + name + ".png"),
                                   [&] { Frames(1); });
  }

  static Colour At(const engine::PixelImage& shot, engine::Vector2 screen) {
    return testsupport::PixelAtScreen(shot, screen);
  }

  // The current level stands in the middle, on screen, its badge drawn.
  void ExpectCurrentLevelShown(const engine::PixelImage& shot, int level, engine::Vector2 size) {
    const engine::Vector2 middle = Middle(Widget(level).badge->Object());
    EXPECT_NEAR(middle.y, size.y * 0.5f, 2.0f);
    EXPECT_GT(middle.x, 0.0f);
    EXPECT_LT(middle.x, size.x);
    // The badge's face beside the number is light (cream or gold), not the ground beneath.
    const Colour face = At(shot, {middle.x - 44.0f * Engine().GetScene().CanvasScale(), middle.y});
    EXPECT_GT(face[0] + face[1] + face[2], 560) << "badge at " << middle.x << ", " << middle.y;
  }

  void ExpectCardOnScreen(const engine::PixelImage& shot, LevelSelectPopUIPresenter& popUp, engine::Vector2 size) {
    engine::Vector2 corners[4];
    popUp.Panel()->Rect()->WorldCorners(corners);
    for (const auto& point : corners) {
      EXPECT_GE(point.x, 0.0f);
      EXPECT_LE(point.x, size.x);
      EXPECT_GE(point.y, 0.0f);
      EXPECT_LE(point.y, size.y);
    }
    const engine::Vector2 inside{corners[0].x + (corners[3].x - corners[0].x) * 0.026f,
                                 (corners[0].y + corners[1].y) * 0.5f};
    EXPECT_TRUE(Near(At(shot, inside), Cream, 20)) << "card at " << inside.x << ", " << inside.y;
  }
};

TEST_F(LevelMapScreenshot, TheMapAndItsPopUpsAtBothWindowShapes) {
  for (const auto size : {engine::Vector2{540, 960}, engine::Vector2{1280, 720}}) {
    const std::string suffix =
        std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    SCOPED_TRACE(suffix);
    auto backend =
        engine::SdlRenderBackend::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y),
                                                  {Engine().Options().fontFile, Engine().Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
    Engine().PushInput(engine::InputEvent::Resized(size));
    Frames(2);

    SetProgress({0});
    EnterMap();
    SettleMap();
    ExpectCurrentLevelShown(Shot(*backend, "level1-" + suffix), 0, size);

    SetProgress(MidwayProgress());
    EnterMap();
    SettleMap();
    ExpectCurrentLevelShown(Shot(*backend, "level26-" + suffix), 25, size);

    Tap(Widget(21).badge->Object());
    auto* popUp = Front<LevelSelectPopUIPresenter>();
    ASSERT_NE(popUp, nullptr);
    Seconds(1.6);
    ExpectCardOnScreen(Shot(*backend, "popup-level22-" + suffix), *popUp, size);
    popUp->Close();
    Seconds(0.4);

    Tap(Widget(27).badge->Object());
    popUp = Front<LevelSelectPopUIPresenter>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Object().Name(), "LockedLevelPopUp");
    Seconds(1.6);
    ExpectCardOnScreen(Shot(*backend, "popup-locked-" + suffix), *popUp, size);
    popUp->Close();
    Seconds(0.4);

    // Level 26 just unlocked: the padlock swells before it drops.
    SetProgress(MidwayProgress(), 2, true);
    EnterMap();
    Seconds(2.9);
    EXPECT_TRUE(Widget(25).lockWidget->IsUnlocking());
    Shot(*backend, "unlock-" + suffix);
    Seconds(1.2);
  }
}

}  // namespace
