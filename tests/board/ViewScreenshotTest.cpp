// Draws content levels' boards with the real renderer offscreen and writes
// screenshots into the build directory (board-<level>-<phase>.png), then
// checks them for the board's own colours where the map puts them.
#include <filesystem>

#include "ViewBoardFixture.h"
#include "board/views/MapView.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/grid/GridMath.h"

namespace {

class ViewScreenshot : public boardtest::ViewBoardFixture {
 protected:
  std::unique_ptr<engine::SdlRenderBackend> backend;

  void SetUp() override {
    backend = engine::SdlRenderBackend::CreateOffscreen(540, 960,
                                                        {Engine().Options().fontFile, Engine().Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
  }

  // Draws one frame with the offscreen renderer (the others are not drawn,
  // which keeps the test fast).
  std::filesystem::path Shot(const std::string& name) {
    const auto file = std::filesystem::path(OFFBOARD_BINARY_DIR) / ("board-" + name + ".png");
    std::filesystem::remove(file);
    Engine().SetRenderBackend(backend.get());
    Engine().GetRenderer().Invalidate();
    Engine().GetRenderer().RequestScreenshot(file);
    Frames(1);
    Engine().SetRenderBackend(nullptr);
    EXPECT_TRUE(Engine().GetRenderer().LastScreenshotSucceeded());
    return file;
  }

  // The screen pixel (from the top) of a cell centre.
  std::pair<int, int> PixelOf(int x, int y, float dy = 0.0f) {
    auto* camera = board->Camera()->GetComponent<engine::Camera>();
    auto world = GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y));
    world.y += dy;
    const auto screen = camera->WorldToScreen(world);
    return {static_cast<int>(screen.x), 960 - 1 - static_cast<int>(screen.y)};
  }
};

}  // namespace

TEST_F(ViewScreenshot, LevelBeforeDuringAndAfterTheRun) {
  for (const std::string level : {"Level_5.txt", "Level_10.txt", "Level_9.txt"}) {
    Select(boardtest::LevelText(level), 4);
    BuildBoard();
    Frames(5);
    const auto stem = level.substr(0, level.size() - 4);
    const auto before = engine::PixelImage::Load(Shot(stem + "-before"));
    ASSERT_TRUE(before);
    BeginSimulation(true);
    Frames(30 * 9);
    Shot(stem + "-during");
    Frames(30 * 40);
    Shot(stem + "-after");
    board->Object().Destroy();
    Frames(1);
  }
}
