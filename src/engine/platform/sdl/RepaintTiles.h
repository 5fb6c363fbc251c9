// RepaintTiles: the part of a screen that must be painted anew, kept as
// square tiles. Boxes of pixels that changed mark the tiles they touch; the
// marked tiles come back as few disjoint rectangles (runs along each row of
// tiles, joined with the same run of the rows below), clamped to the screen.
// Painting only those, in draw order, gives the same pixels as painting the
// whole screen, as long as everything outside them is unchanged.
#pragma once

#include <vector>

namespace engine {

struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  // The common part; empty when they do not meet.
  PixelBox Intersect(const PixelBox& other) const;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class RepaintTiles final {
 public:
  static constexpr int TileSize = 16;  // pixels

  // Nothing marked, on a screen of that size.
  void Reset(int width, int height);
  void Mark(const PixelBox& box);
  void MarkAll();
  // Whether the box meets a marked tile.
  bool Touches(const PixelBox& box) const;
  // Whether every tile the box meets is marked (true for a box off the screen).
  bool Covers(const PixelBox& box) const;
  bool Any() const { return marked_ > 0; }
  // The marked pixels, as disjoint rectangles from the top.
  std::vector<PixelBox> Rects() const;

 private:
  // The tiles the box covers, as [first, last] columns and rows; false when
  // it lies off the screen.
  bool TileSpan(const PixelBox& box, int& column0, int& row0, int& column1, int& row1) const;

  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  int marked_ = 0;
  std::vector<unsigned char> tiles_;  // row by row, 1 = marked
};

}  // namespace engine
