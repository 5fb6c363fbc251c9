// CellPosition: a cell of the grid. x is the column (growing to the right),
// y the row along the aisle (growing upwards, towards the UP door).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/math/Vector.h"

struct CellPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// For cells as keys of unordered containers.
struct CellPositionHash {
  std::size_t operator()(CellPosition cell) const {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) | static_cast<std::uint32_t>(cell.y);
    return std::hash<std::uint64_t>{}(key);
  }
};

// One coordinate of ToCell: truncated towards zero, saturating at the 32-bit
// limits (NaN becomes the lowest), so a vector far outside any grid stays
// outside it instead of wrapping into it.
inline std::int32_t ToCellCoordinate(float value) {
  constexpr float limit = 2147483648.0f;  // 2^31, exact in a float
  if (!(value > -limit)) return std::numeric_limits<std::int32_t>::min();
  if (value >= limit) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Tiles, exits and path points carry whole-number cells as 2D vectors;
// converting back truncates towards zero.
inline CellPosition ToCell(engine::Vector2 v) { return {ToCellCoordinate(v.x), ToCellCoordinate(v.y)}; }

inline engine::Vector2 ToVector(CellPosition c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }
