// RepaintTiles: marked boxes come back as disjoint rectangles covering
// exactly the tiles they touch, clamped to the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/RepaintTiles.h"

namespace {

using engine::PixelBox;
using engine::RepaintTiles;

// Every pixel of the screen: how many of the rectangles hold it.
std::vector<int> Coverage(const std::vector<PixelBox>& rects, int width, int height) {
  std::vector<int> count(static_cast<size_t>(width) * height, 0);
  for (const PixelBox& rect : rects) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) ++count[static_cast<size_t>(y) * width + x];
    }
  }
  return count;
}

}  // namespace

TEST(RepaintTiles, MarkedBoxesComeBackAsDisjointRectanglesOfTheirTiles) {
  constexpr int Width = 100, Height = 70;  // the last column and row of tiles are cut by the edge
  struct Case {
    const char* marks;
    std::vector<PixelBox> boxes;
    size_t rects;  // how many rectangles
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"one pixel", {{20, 20, 1, 1}}, 1},
      {"two apart", {{0, 0, 5, 5}, {60, 40, 10, 10}}, 2},
      {"an L: a run of two rows, then one tile below", {{0, 0, 40, 20}, {0, 20, 10, 20}}, 2},
      {"across the edges", {{-10, -10, 30, 30}, {90, 60, 50, 50}}, 2},
      {"off the screen", {{-50, 10, 40, 10}, {10, 80, 10, 10}}, 0},
      {"the whole screen", {{0, 0, Width, Height}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    RepaintTiles tiles;
    tiles.Reset(Width, Height);
    for (const PixelBox& box : c.boxes) tiles.Mark(box);
    const auto rects = tiles.Rects();
    EXPECT_EQ(rects.size(), c.rects);
    // The expected pixels: those of every tile a box touches.
    std::vector<int> expected(static_cast<size_t>(Width) * Height, 0);
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        const PixelBox tile{x / RepaintTiles::TileSize * RepaintTiles::TileSize,
                            y / RepaintTiles::TileSize * RepaintTiles::TileSize, RepaintTiles::TileSize,
                            RepaintTiles::TileSize};
        for (const PixelBox& box : c.boxes) {
          if (!box.Intersect(tile).Empty()) expected[static_cast<size_t>(y) * Width + x] = 1;
        }
      }
    }
    EXPECT_EQ(Coverage(rects, Width, Height), expected);
    EXPECT_EQ(tiles.Any(), c.rects > 0);
  }
}

TEST(RepaintTiles, TouchesAndCoversAskAboutTheTilesABoxMeets) {
  RepaintTiles tiles;
  tiles.Reset(64, 64);
  EXPECT_FALSE(tiles.Touches({0, 0, 64, 64}));
  tiles.Mark({16, 16, 1, 1});  // the tile from (16, 16) to (31, 31)
  EXPECT_TRUE(tiles.Touches({30, 30, 10, 10}));
  EXPECT_FALSE(tiles.Touches({32, 0, 10, 40}));
  EXPECT_TRUE(tiles.Covers({17, 17, 14, 14}));
  EXPECT_FALSE(tiles.Covers({17, 17, 16, 14}));  // reaches the next tile
  EXPECT_TRUE(tiles.Covers({100, 100, 5, 5}));   // off the screen: nothing to repaint
  tiles.MarkAll();
  EXPECT_TRUE(tiles.Covers({0, 0, 64, 64}));
  EXPECT_EQ(tiles.Rects(), (std::vector<PixelBox>{{0, 0, 64, 64}}));
}
