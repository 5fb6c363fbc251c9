// The level-start banner and the phase change drawn with the real renderer
// offscreen at a phone's and a desktop's shape, written into the build
// directory (flow-banner-<size>.png, flow-phasechange-<size>.png). Both
// cover the whole screen: the corners show their backdrop, not the board.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CoreGameFixture.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/MapSelectionState.h"
#include "signals/Signals.h"
#include "support/Screenshot.h"

namespace {

using Colour = std::array<int, 3>;

// A colour matches when each channel lies within the tolerance: 0x1b (27) with 24 accepts 3 to 51.
struct Near {
  Colour colour;
  int tolerance;  // per channel
};

// Canvas units are the screen's height / 1920 on either shape.
struct Screen {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class CoreGameScreens : public flowtest::CoreGameFixture {
 protected:
  engine::Engine& Engine() { return services.Resolve<engine::Engine>(); }

  engine::PixelImage Shot(const std::string& name, const Screen& screen) {
    auto backend = engine::SdlRenderBackend::CreateOffscreen(
        screen.width, screen.height, {Engine().Options().fontFile, Engine().Options().boldFontFile});
    EXPECT_NE(backend, nullptr);
    // Without a renderer the test has already failed through the expectation above. The empty
    // image then stops it at the caller's check of the width.
    if (!backend) return {};
    // The screenshot helper is handed Frame, so the frames it runs still pass through the fixture
    // and its sound notes.
    return testsupport::Screenshot(
        Engine(), *backend,
        std::filesystem::path(OFFBOARD_BINARY_DIR) / ("flow-" + name + "-" + screen.Name() + ".png"), [&] { Frame(); });
  }

  // The colour at a point given in canvas units from the screen's centre (y up).
  static Colour AtCanvas(const engine::PixelImage& shot, float x, float y) {
    // On a screen 960 pixels high the scale is 0.5, so (-400, 400) becomes x = 270 - 200 = 70 and
    // y = 480 - 200 = 280. The y term is subtracted because image rows count downwards.
    const float scale = static_cast<float>(shot.height) / 1920.0f;
    return At(shot, static_cast<int>(shot.width / 2.0f + x * scale), static_cast<int>(shot.height / 2.0f - y * scale));
  }
  static Colour At(const engine::PixelImage& shot, int x, int y) { return shot.At(x, y); }
  static void ExpectNear(const Colour& seen, const Near& expected, const std::string& where) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_LE(std::abs(seen[i] - expected.colour[i]), expected.tolerance)
          << where << ": (" << seen[0] << ", " << seen[1] << ", " << seen[2] << ")";
    }
  }
};

TEST_F(CoreGameScreens, TheBannerAndThePhaseChangeCoverTheScreenInBothShapes) {
  const Near navy{{0x1b, 0x2a, 0x4a}, 24};
  const Near skyBottom{{0x2f, 0x8d, 0xf5}, 30};
  const Near gold{{0xff, 0xb5, 0x2e}, 16};
  const Near cabin{{0x16, 0x22, 0x3d}, 14};
  for (const Screen screen : {Screen{540, 960}, Screen{1280, 720}}) {
    SCOPED_TRACE(screen.Name());
    // Set before StartLevel, so the screen has its new shape by the time the banner is made.
    Engine().GetScene().SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    StartLevel(4);
    auto* swap = ActiveAs<CoreGameSwapState>();
    ASSERT_NE(swap, nullptr);
    ASSERT_NE(swap->Banner(), nullptr);
    const auto* level = swap->Banner()->FindChild("Pass/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<engine::Text>()->GetText(), "Level 4");

    // The boarding pass has settled and the stamp is on.
    Frames(40);
    // 40 frames are about 1.3 s, well before the banner starts to fade at 2 s. A longer wait could
    // catch it half transparent and let the board through.
    const auto banner = Shot("banner", screen);
    ASSERT_GT(banner.width, 0);
    ExpectNear(At(banner, 2, 2), navy, "banner, top left");
    ExpectNear(At(banner, banner.width - 3, 2), navy, "banner, top right");
    ExpectNear(At(banner, 2, banner.height - 3), skyBottom, "banner, bottom left");
    ExpectNear(AtCanvas(banner, -400.0f, 400.0f), gold, "banner, the pass's header band");

    // With the 40 frames before, this passes 3.3 s, so the banner is gone when the phase change
    // starts.
    Frames(60);
    services.Resolve<ISignalBus>().Fire(GameFlowSignals::StartSimulationMode{});
    // 25 frames are about 0.8 s: the phase change is fully opaque from 0.5 s and the simulation is
    // not asked for until 2.5 s.
    Frames(25);
    const auto phase = Shot("phasechange", screen);
    ASSERT_GT(phase.width, 0);
    // The two edges are sampled at different heights, a quarter and three quarters down, so one
    // shot checks both halves of the screen.
    ExpectNear(At(phase, 2, phase.height / 4), cabin, "phase change, left edge");
    ExpectNear(At(phase, phase.width - 3, phase.height * 3 / 4), cabin, "phase change, right edge");
    ExpectNear(At(phase, phase.width / 2, 4), gold, "phase change, top stripe");

    ASSERT_TRUE(RunUntil([this] { return IsActive<CoreGameSimulationState>(); }, 120));
    // Back to the map, because the next shape starts its level from there in the same running
    // game.
    services.Resolve<ISignalBus>().Fire(GameFlowSignals::GotoState::To<MapSelectionState>());
    ASSERT_TRUE(RunUntil([this] { return IsActive<MapSelectionState>(); }, 30));
  }
}

}  // namespace
