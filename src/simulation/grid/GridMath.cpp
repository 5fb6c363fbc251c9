#include "simulation/grid/GridMath.h"

#include <cmath>

namespace GridMath {

engine::Vector3 GridToWorldPosition(engine::Vector2 cell) { return GridToWorldPosition(cell.x, cell.y); }

engine::Vector3 GridToWorldPosition(float x, float y) { return {x * CellWidth, y * CellHeight, 0.0f}; }

engine::Vector2 WorldToGridPosition(engine::Vector3 world) {
  // nearbyint rounds half to even in the default rounding mode.
  return {std::nearbyint(world.x / CellWidth), std::nearbyint(world.y / CellHeight)};
}

}  // namespace GridMath
