// CellPosition: a cell of the grid. x is the column (growing to the right),
// y the row along the aisle (growing upwards, towards the UP door).
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

struct CellPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// Tiles, exits and path points carry whole-number cells as 2D vectors;
// converting back truncates towards zero.
inline CellPosition ToCell(engine::Vector2 v) {
  return {static_cast<std::int32_t>(v.x), static_cast<std::int32_t>(v.y)};
}

inline engine::Vector2 ToVector(CellPosition c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }
