// Draws content levels' boards with the real renderer offscreen and writes
// screenshots into the build directory (board-<level>-<phase>.png), then
// checks them for the board's own colours where the map puts them: the
// bulkhead on every wall cell, the carpet between neighbouring seats, the
// cushion of every seat nobody sits on at the start, and the open exit
// markers' green. The colours are those of the blue aircraft the three
// levels use, as drawn under the vignette (hence the tolerances).
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ViewBoardFixture.h"
#include "board/views/ExitMarkerView.h"
#include "board/views/MapView.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/grid/WallMapTile.h"
#include "support/Screenshot.h"

namespace {

using Colour = std::array<int, 3>;

struct Expected {
  Colour colour;
  int tolerance;  // per channel
};

const Expected Bulkhead{{216, 210, 203}, 22};
const Expected Carpet{{52, 80, 127}, 12};
const Expected Cushion{{123, 154, 201}, 12};
const Expected MarkerGreen{{121, 188, 145}, 25};

bool Near(const Colour& colour, const Expected& expected) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - expected.colour[i]) > expected.tolerance) return false;
  }
  return true;
}

std::string Describe(const Colour& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

class ViewScreenshot : public boardtest::ViewBoardFixture {
 protected:
  std::unique_ptr<engine::SdlRenderBackend> backend;

  void SetUp() override {
    backend = engine::SdlRenderBackend::CreateOffscreen(540, 960,
                                                        {Engine().Options().fontFile, Engine().Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
  }

  engine::PixelImage Shot(const std::string& name) {
    return testsupport::Screenshot(Engine(), *backend,
                                   std::filesystem::path(OFFBOARD_BINARY_DIR) / ("board-" + name + ".png"),
                                   [&] { Frames(1); });
  }

  // The colour of the screenshot at a world position.
  Colour At(const engine::PixelImage& shot, engine::Vector3 world) {
    const auto screen = board->Camera()->GetComponent<engine::Camera>()->WorldToScreen(world);
    const int x = static_cast<int>(screen.x);
    const int y = shot.height - 1 - static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return {-1, -1, -1};
    return shot.At(x, y);
  }

  void ExpectBoardColours(const engine::PixelImage& shot, const std::string& name, bool nobodyHasMoved) {
    ASSERT_EQ(shot.width, 540) << name;
    IMap& map = Map();
    constexpr float HalfCell = MapView::GridCellXSize / 2;
    int walls = 0, gaps = 0, carpet = 0, cushions = 0;
    for (int x = 0; x < map.SizeX(); ++x) {
      for (int y = 0; y < map.SizeY(); ++y) {
        engine::SceneObject* cell = board->CellView(x, y);
        ASSERT_NE(cell, nullptr) << name << ": no view for " << x << ", " << y;
        const engine::Vector3 centre = cell->Position();
        IMapTile* tile = map.GetGridField(x, y);
        if (dynamic_cast<WallMapTile*>(tile)) {
          ++walls;
          const Colour colour = At(shot, centre);
          EXPECT_TRUE(Near(colour, Bulkhead)) << name << ": wall " << x << ", " << y << " is " << Describe(colour);
        }
        if (!dynamic_cast<PassengerSeatTile*>(tile)) continue;
        // Carpet shows between two seats side by side, below the armrests;
        // a passenger leaning over it now and then is no fault.
        if (x + 1 < map.SizeX() && dynamic_cast<PassengerSeatTile*>(map.GetGridField(x + 1, y))) {
          ++gaps;
          if (Near(At(shot, {centre.x + HalfCell, centre.y - 1.0f, 0}), Carpet)) ++carpet;
        }
        if (nobodyHasMoved && !tile->ActiveEntity()) {
          ++cushions;
          const Colour colour = At(shot, {centre.x, centre.y - 0.6f, 0});
          EXPECT_TRUE(Near(colour, Cushion)) << name << ": empty seat " << x << ", " << y << " is " << Describe(colour);
        }
      }
    }
    EXPECT_GT(walls, 0) << name;
    EXPECT_GT(gaps, 10) << name;
    EXPECT_GE(carpet * 10, gaps * 9) << name << ": carpet in only " << carpet << " of " << gaps << " gaps";
    if (nobodyHasMoved) {
      EXPECT_GT(cushions, 0) << name;
    }
    int markers = 0;
    for (ExitMarkerView* marker : board->exitMarkers) {
      if (!marker || !marker->Object().ActiveInHierarchy()) continue;
      ++markers;
      EXPECT_FALSE(marker->ShowsClosed()) << name;
      const engine::Vector3 centre = marker->spriteRenderer->Object().Position();
      const Colour ring = At(shot, {centre.x - 0.4f, centre.y, 0});
      EXPECT_TRUE(Near(ring, MarkerGreen)) << name << ": exit marker ring is " << Describe(ring);
    }
    EXPECT_EQ(markers, 2) << name;  // all three levels have both doors
  }
};

}  // namespace

TEST_F(ViewScreenshot, LevelBeforeDuringAndAfterTheRun) {
  for (const std::string level : {"Level_5.txt", "Level_10.txt", "Level_9.txt"}) {
    Select(boardtest::LevelText(level), 4);
    BuildBoard();
    Frames(5);
    const auto stem = level.substr(0, level.size() - 4);
    ExpectBoardColours(Shot(stem + "-before"), stem + "-before", true);
    BeginSimulation(true);
    Frames(30 * 9);
    ExpectBoardColours(Shot(stem + "-during"), stem + "-during", false);
    Frames(30 * 40);
    ExpectBoardColours(Shot(stem + "-after"), stem + "-after", false);
    board->Object().Destroy();
    Frames(1);
  }
}
