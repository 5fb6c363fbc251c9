/*
 * Tracks which square tiles of a screen need painting. Reset sizes the grid and must come before
 * marking; Mark, Touches and Covers turn a pixel box into tiles through TileSpan, and Rects turns
 * the marked tiles back into pixel boxes. The count in marked_ matches the set tiles, letting
 * Touches and Rects stop early.
 */
#include "engine/platform/sdl/RepaintTiles.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& other) const {
  const int x0 = std::max(x, other.x);
  const int y0 = std::max(y, other.y);
  const int x1 = std::min(x + w, other.x + other.w);
  const int y1 = std::min(y + h, other.y + other.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void RepaintTiles::Reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Rounds up so that a partial tile at the edge counts: width 100 gives 115 / 16 = 7 columns.
  columns_ = (width_ + TileSize - 1) / TileSize;
  rows_ = (height_ + TileSize - 1) / TileSize;
  tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
  marked_ = 0;
}

bool RepaintTiles::TileSpan(const PixelBox& box, int& column0, int& row0, int& column1, int& row1) const {
  const PixelBox visible = box.Intersect({0, 0, width_, height_});
  if (visible.Empty()) return false;
  column0 = visible.x / TileSize;
  row0 = visible.y / TileSize;
  // The minus one takes the last pixel inside the box: x 0 and w 16 stay in column 0.
  column1 = (visible.x + visible.w - 1) / TileSize;
  row1 = (visible.y + visible.h - 1) / TileSize;
  return true;
}

void RepaintTiles::Mark(const PixelBox& box) {
  int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
  if (!TileSpan(box, column0, row0, column1, row1)) return;
  for (int row = row0; row <= row1; ++row) {
    for (int column = column0; column <= column1; ++column) {
      unsigned char& tile = tiles_[static_cast<size_t>(row) * columns_ + column];
      // Counts only tiles going from 0 to 1, so overlapping boxes are not counted twice.
      marked_ += tile == 0;
      tile = 1;
    }
  }
}

void RepaintTiles::MarkAll() { Mark({0, 0, width_, height_}); }

bool RepaintTiles::Touches(const PixelBox& box) const {
  int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
  if (!marked_ || !TileSpan(box, column0, row0, column1, row1)) return false;
  for (int row = row0; row <= row1; ++row) {
    const unsigned char* line = &tiles_[static_cast<size_t>(row) * columns_];
    if (std::any_of(line + column0, line + column1 + 1, [](unsigned char tile) { return tile != 0; })) return true;
  }
  return false;
}

bool RepaintTiles::Covers(const PixelBox& box) const {
  int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
  if (!TileSpan(box, column0, row0, column1, row1)) return true;
  for (int row = row0; row <= row1; ++row) {
    const unsigned char* line = &tiles_[static_cast<size_t>(row) * columns_];
    if (std::any_of(line + column0, line + column1 + 1, [](unsigned char tile) { return tile == 0; })) return false;
  }
  return true;
}

// Each row's runs are compared with those of the row just above. Rows 0 and 1 both marked in
// columns 2 to 4 give one box at x 32, 48 wide and 32 high; with row 1 marked in 2 to 5 instead,
// it starts its own box.
std::vector<PixelBox> RepaintTiles::Rects() const {
  // Runs of the row above that the current row may extend: [first, last) columns and the rect they make.
  struct Open {
    int column0;
    int column1;
    size_t rect;
  };
  std::vector<PixelBox> rects;
  std::vector<Open> above, here;
  for (int row = 0; row < rows_ && marked_; ++row) {
    here.clear();
    const unsigned char* line = &tiles_[static_cast<size_t>(row) * columns_];
    for (int column = 0; column < columns_;) {
      if (!line[column]) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < columns_ && line[column]) ++column;
      auto same = std::find_if(above.begin(), above.end(),
                               [&](const Open& run) { return run.column0 == start && run.column1 == column; });
      if (same != above.end()) {
        rects[same->rect].h += TileSize;
        here.push_back(*same);
      } else {
        rects.push_back({start * TileSize, row * TileSize, (column - start) * TileSize, TileSize});
        here.push_back({start, column, rects.size() - 1});
      }
    }
    // Runs not repeated in this row drop out here, so a box cannot resume across a gap.
    std::swap(above, here);
  }
  // Edge tiles may overhang the screen: at width 100 the seventh column ends at 112 and is cut.
  for (PixelBox& rect : rects) rect = rect.Intersect({0, 0, width_, height_});
  return rects;
}

}  // namespace engine
