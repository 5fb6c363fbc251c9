// Draws the three phase screens with the real renderer offscreen, in a tall
// (540 x 960) and a wide (1280 x 720) window, and writes the screenshots
// into the build directory (phase-<screen>-<width>x<height>.png); then checks
// a few of their colours where the layout puts them: the navy bars over the
// board, the gold of an earned star, the muted sky of a failed run.
#include <array>
#include <cstdlib>
#include <filesystem>

#include "PhaseScreenFixture.h"
#include "board/views/MapView.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"

namespace {

using Colour = std::array<int, 3>;

bool Near(const Colour& colour, const Colour& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - expected[i]) > tolerance) return false;
  }
  return true;
}

std::string Describe(const Colour& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

const Colour BarNavy{27, 42, 74};
// Gold, from the star's highlight to its body; the empty socket's cream is not.
bool IsGold(const Colour& c) { return c[0] > 220 && c[1] > 150 && c[1] < 235 && c[2] < 135; }
const Colour FailedSky{80, 92, 114};

struct Window {
  int width;
  int height;
};
constexpr std::array<Window, 2> Windows{{{540, 960}, {1280, 720}}};

class PhaseScreenShots : public screentest::PhaseScreenFixture {
 protected:
  // The screen's point at canvas position (x, y) from its centre, in pixels
  // from the top-left of the shot.
  static std::array<int, 2> Pixel(const engine::PixelImage& shot, engine::Vector2 canvas, float scale) {
    return {static_cast<int>(shot.width / 2.0f + canvas.x * scale),
            static_cast<int>(shot.height / 2.0f - canvas.y * scale)};
  }

  engine::PixelImage Shot(const std::string& name, Window window) {
    auto backend = engine::SdlRenderBackend::CreateOffscreen(
        window.width, window.height, {Engine().Options().fontFile, Engine().Options().boldFontFile});
    EXPECT_NE(backend, nullptr);
    if (!backend) return {};
    const auto file =
        std::filesystem::path(OFFBOARD_BINARY_DIR) /
        ("phase-" + name + "-" + std::to_string(window.width) + "x" + std::to_string(window.height) + ".png");
    std::filesystem::remove(file);
    Engine().SetRenderBackend(backend.get());
    Engine().GetRenderer().RequestScreenshot(file);
    Frames(1);
    Engine().SetRenderBackend(nullptr);
    EXPECT_TRUE(Engine().GetRenderer().LastScreenshotSucceeded()) << file;
    auto image = engine::PixelImage::Load(file);
    EXPECT_TRUE(image) << file;
    return image.value_or(engine::PixelImage{});
  }

  void Resize(Window window) {
    Engine().PushInput(
        engine::InputEvent::Resized({static_cast<float>(window.width), static_cast<float>(window.height)}));
    Frames(10);
  }

  void ExpectBars(const engine::PixelImage& shot, const std::string& name) {
    ASSERT_GT(shot.width, 0) << name;
    // Beside the counters at the very top and beside the controls at the bottom.
    for (const auto& [x, y] : {std::array<int, 2>{4, 4}, std::array<int, 2>{shot.width - 4, shot.height - 4}}) {
      const Colour colour = shot.At(x, y);
      EXPECT_TRUE(Near(colour, BarNavy, 18)) << name << ": bar at " << x << ", " << y << " is " << Describe(colour);
    }
  }
};

TEST_F(PhaseScreenShots, SwapAndSimulationScreensOverTheBoard) {
  Select(screentest::LevelText("Level_5.txt"), 4);
  BuildBoard();
  engine::SceneObject& swap = MakeScreen(screentest::SwapScreen);
  for (Window window : Windows) {
    Resize(window);
    ExpectBars(Shot("swap", window), "swap");
  }
  swap.Destroy();
  board->Object().Destroy();
  Frames(1);

  // The simulation state makes its screen first, then its board.
  Resize(Windows[0]);
  engine::SceneObject& simulation = MakeScreen(screentest::SimulationScreen);
  BuildBoard();
  BeginSimulation();
  Frames(30 * 5);
  for (Window window : Windows) {
    Resize(window);
    ExpectBars(Shot("simulation", window), "simulation");
  }
  // The shutters halfway closed, before the evaluation.
  Bus().Fire(CoreGameSignals::CloseShutter{});
  Frames(static_cast<int>(30 * 1.25) + 3);
  const engine::PixelImage closing = Shot("simulation-closing", Windows[1]);
  ASSERT_GT(closing.width, 0);
  EXPECT_FALSE(Near(closing.At(closing.width / 2, closing.height / 2), BarNavy, 10)) << "the middle is still open";
  simulation.Destroy();
}

TEST_F(PhaseScreenShots, EvaluationOfAPassedAndAFailedRun) {
  LogIn();
  engine::SceneObject& passed = Evaluate(screentest::KeyLevel(3, 2), 3);
  Frames(30 * 3);  // the stars are in, the checkmarks have landed
  for (Window window : Windows) {
    Resize(window);
    const engine::PixelImage shot = Shot("evaluation-passed", window);
    ASSERT_GT(shot.width, 0);
    const float scale = std::min(window.width / 1080.0f, window.height / 1920.0f);
    const auto [x, y] = Pixel(shot, {0, 740}, scale);  // the middle star
    const Colour star = shot.At(x, y);
    EXPECT_TRUE(IsGold(star)) << "the middle star is " << Describe(star);
  }
  passed.Destroy();
  Frames(1);

  engine::SceneObject& failed = Evaluate(screentest::KeyLevel(5, 3), 1);
  Frames(30 * 2);
  for (Window window : Windows) {
    Resize(window);
    const engine::PixelImage shot = Shot("evaluation-failed", window);
    ASSERT_GT(shot.width, 0);
    const Colour corner = shot.At(6, shot.height / 2);
    EXPECT_TRUE(Near(corner, FailedSky, 30)) << "the failed run's sky is " << Describe(corner);
  }
  failed.Destroy();
}

}  // namespace
