/*
 * Edits a MapConfig in place and keeps no state between calls. A cell's kind is not stored
 * anywhere: it is derived from three cell lists, and a cell in none of them counts as a seat.
 * Changing a kind therefore means taking the cell out of the lists and adding it to one at most.
 * The counters go through one private accessor that maps the enum to a field, shared by reading
 * and writing.
 */
#include "composition/editor/LevelEdits.h"

#include <algorithm>

#include "simulation/level/LevelLimits.h"

namespace LevelEdits {
namespace {

bool Contains(const std::vector<CellPosition>& cells, CellPosition cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The kind the builder leaves at the cell: walls over aisle over exits.
CellKind KindAt(const MapConfig& config, CellPosition cell) {
  if (Contains(config.WallFields, cell)) return CellKind::Wall;
  if (Contains(config.GangwayFields, cell)) return CellKind::Aisle;
  if (Contains(config.AvailableExits, cell)) return CellKind::Exit;
  return CellKind::Seat;
}

void Remove(std::vector<CellPosition>& cells, CellPosition cell) { std::erase(cells, cell); }

std::int32_t& Field(MapConfig& config, LevelNumber number) {
  switch (number) {
    case LevelNumber::TotalSwaps:
      return config.TotalSwaps;
    case LevelNumber::Turns:
      return config.Turns;
    case LevelNumber::Required:
      return config.Required;
  }
  return config.TotalSwaps;
}

}  // namespace

MapConfig NewCabin(int columns, int rows) {
  MapConfig config;
  // Two rows is the least that leaves an aisle cell behind the exit: with rows = 2 the aisle is y
  // 0 and the exit y 1.
  config.Size = {std::clamp(columns, 1, LevelLimits::MaxSizeX), std::clamp(rows, 2, LevelLimits::MaxSizeY)};
  // Integer division: 7 columns give column 3, 4 columns give column 2.
  const int aisle = config.Size.x / 2;
  for (int y = 0; y < config.Size.y - 1; ++y) config.GangwayFields.push_back({aisle, y});
  config.AvailableExits.push_back({aisle, config.Size.y - 1});
  config.TotalSwaps = 1;
  config.Turns = 20;
  config.Required = 0;
  // As the content levels carry them: the board's cell measures, one second a turn.
  config.SpacingX = 2.5f;
  config.SpacingY = 3.5f;
  config.RealtimePerTurn = 1.0f;
  return config;
}

bool SetCellKind(MapConfig& config, CellPosition cell, CellKind kind) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= config.Size.x || cell.y >= config.Size.y) return false;
  if (KindAt(config, cell) == kind) return false;
  // The cell may stand in several lists, and KindAt reads walls first, so a leftover wall entry
  // would hide a new aisle or exit.
  Remove(config.WallFields, cell);
  Remove(config.GangwayFields, cell);
  Remove(config.AvailableExits, cell);
  switch (kind) {
    case CellKind::Seat:
      break;
    case CellKind::Aisle:
      config.GangwayFields.push_back(cell);
      break;
    case CellKind::Wall:
      config.WallFields.push_back(cell);
      break;
    case CellKind::Exit:
      config.AvailableExits.push_back(cell);
      break;
  }
  if (kind == CellKind::Wall || kind == CellKind::Exit) {
    std::erase_if(config.PredefinedEntities, [&](const PassengerConfig& p) { return p.GridPosition == cell; });
  }
  return true;
}

std::optional<LevelNumber> NumberNamed(const std::string& name) {
  for (LevelNumber number : {LevelNumber::TotalSwaps, LevelNumber::Turns, LevelNumber::Required}) {
    if (name == NameOf(number)) return number;
  }
  return std::nullopt;
}

const char* NameOf(LevelNumber number) {
  switch (number) {
    case LevelNumber::TotalSwaps:
      return "TotalSwaps";
    case LevelNumber::Turns:
      return "Turns";
    case LevelNumber::Required:
      return "Required";
  }
  return "TotalSwaps";
}

int Get(const MapConfig& config, LevelNumber number) {
  // Field needs a config it may change, so the three counters are copied into a scratch one.
  MapConfig copy;
  copy.TotalSwaps = config.TotalSwaps;
  copy.Turns = config.Turns;
  copy.Required = config.Required;
  return Field(copy, number);
}

bool Set(MapConfig& config, LevelNumber number, int value) {
  std::int32_t& field = Field(config, number);
  // Clamping comes before the comparison, so stepping a counter from 0 to -1 gives 0 again and
  // reports no change.
  const std::int32_t clamped = std::clamp(value, 0, LevelLimits::MaxCount);
  if (field == clamped) return false;
  field = clamped;
  return true;
}

}  // namespace LevelEdits
