// BoardCells: where the board's cells are on the screen -- the centre of
// each cell view (MapView::CellView) through the board's own camera -- so a
// script can tap and drag cells by their grid position.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Scene;
}
class MapView;

struct BoardCell {
  int x = 0;
  int y = 0;
  engine::Vector2 screen;  // pixels from the lower-left corner
};

class BoardCells final {
 public:
  // The cell's centre on screen; nullopt when the board has no such cell or no camera.
  static std::optional<engine::Vector2> ScreenCentre(const MapView& board, int x, int y);
  // Every cell, column by column.
  static std::vector<BoardCell> All(const MapView& board);
  // The first active MapView of the scene, or nullptr.
  static MapView* FindBoard(const engine::Scene& scene);
};
