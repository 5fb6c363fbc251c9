// LevelEdits: the changes the level editor makes to a level definition
// itself, where no map-editing tool reaches: a new cabin, the kind of a cell
// and the level's counters.
#pragma once

#include <optional>
#include <string>

#include "composition/editor/EditorTool.h"
#include "simulation/level/MapConfig.h"

enum class LevelNumber { TotalSwaps, Turns, Required };

namespace LevelEdits {

// A cabin of seats with an aisle down the middle column and an exit at its
// front (the top row): the smallest level that can be played. The counters
// start at one swap, 20 turns and nobody required. Sizes beyond the level
// limits are clamped into them.
MapConfig NewCabin(int columns, int rows);

// Makes the cell a seat, aisle, wall or exit: it leaves every other cell
// list. A wall or an exit also sends away a passenger standing there. False
// when the cell lies outside the grid or already is of that kind.
bool SetCellKind(MapConfig& config, CellPosition cell, CellKind kind);

// "TotalSwaps", "Turns", "Required".
std::optional<LevelNumber> NumberNamed(const std::string& name);
const char* NameOf(LevelNumber number);
int Get(const MapConfig& config, LevelNumber number);
// Clamped to the level limits (0 to LevelLimits::MaxCount); false when the
// value stays as it was.
bool Set(MapConfig& config, LevelNumber number, int value);

}  // namespace LevelEdits
