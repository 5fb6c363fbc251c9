// LevelLimits: the bounds every level text has to keep, checked by the reader
// and the builder. A cabin has to fit a phone screen in portrait; every other
// number stays far enough inside the 32-bit range that what the run does with
// it (tile bonuses added to the walk priority, delays counted down, swaps
// counted up) cannot overflow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace LevelLimits {

inline constexpr std::int32_t MaxSizeX = 24;  // columns across the cabin
inline constexpr std::int32_t MaxSizeY = 40;  // rows along the aisle
inline constexpr std::int32_t MaxCells = MaxSizeX * MaxSizeY;
// No list needs more entries than the largest cabin has cells.
inline constexpr std::size_t MaxListLength = MaxCells;

// Turns, TotalSwaps, Required, NumberOfMoves and the MovesFor*Star fields: 0 to this.
inline constexpr std::int32_t MaxCount = 10'000;
// StartWalkPriority: from -MaxWalkPriority to MaxWalkPriority. The priority
// fields add at most MaxListLength to it.
inline constexpr std::int32_t MaxWalkPriority = 1'000'000;
// MovementDelay: 0 to this many ticks.
inline constexpr std::int32_t MaxMovementDelay = 10'000;
// StandUpPriority: 0 to this many ticks.
inline constexpr double MaxStandUpPriority = 10'000.0;
// SpacingX, SpacingY and RealtimePerTurn: 0 to this.
inline constexpr double MaxMeasure = 10'000.0;
// A coordinate of a PriorityFields entry: within this of 0 (it must then
// still lie inside the grid).
inline constexpr double MaxCoordinate = 1'000'000.0;

// The largest level text a reader takes; content levels are a few kilobytes.
inline constexpr std::size_t MaxTextBytes = 4u << 20;

}  // namespace LevelLimits
