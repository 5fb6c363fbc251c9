/*
 * Checks a level by holding the config against the map built from it, and sorts what it finds into
 * errors and warnings. Exits come first, then the required count, then the passengers in list
 * order. The config supplies the list positions quoted in the messages, while the map shows which
 * tile ended up at a cell. Both have to belong to the same level, because the exit check expects
 * to find in the config whatever replaced an exit on the map.
 */
#include "simulation/level/LevelReview.h"

#include <algorithm>
#include <unordered_map>

#include "simulation/characters/CharacterDefinitionJson.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/WallMapTile.h"

namespace LevelReview {
namespace {

// The key has to be exactly "GameElements/" followed by a kind name; upper and lower case count as
// different.
bool KnownPassengerKey(const std::string& assetId) {
  const auto& kinds = CharacterDefinitionJson::KindNames();
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](const std::string& kind) { return assetId == "GameElements/" + kind; });
}

// The last entry of a cell list at each cell: what the builder leaves there.
std::unordered_map<CellPosition, size_t, CellPositionHash> LastAt(const std::vector<CellPosition>& cells) {
  std::unordered_map<CellPosition, size_t, CellPositionHash> last;
  // A later index overwrites an earlier one: for (1, 2), (3, 4), (1, 2) the entry at (1, 2) is 2.
  for (size_t i = 0; i < cells.size(); ++i) last[cells[i]] = i;
  return last;
}

// The game model counts turns down only while an exit is open, so a level
// without one never ends.
void ReviewExits(const MapConfig& config, IMap& map, LevelFindings& findings) {
  if (config.AvailableExits.empty()) {
    findings.errors.push_back("AvailableExits is empty, so the run can never end");
    return;
  }
  const auto walls = LastAt(config.WallFields);
  const auto aisle = LastAt(config.GangwayFields);
  std::vector<std::string> covered;
  for (size_t i = 0; i < config.AvailableExits.size(); ++i) {
    const CellPosition cell = config.AvailableExits[i];
    // A listed exit is still an exit tile unless the builder's aisle or wall step put another tile
    // in its place.
    if (dynamic_cast<ExitMapTile*>(map.GetGridField(cell))) continue;
    const auto wall = walls.find(cell);
    // Walls are built after the aisle, so for a cell in both lists the wall is what remains and is
    // named. Without a wall entry the aisle must have covered the exit, which is why at() can
    // expect to find the cell. A new builder step that replaces tiles needs a case here.
    const std::string cover = wall != walls.end() ? "WallFields[" + std::to_string(wall->second) + "]"
                                                  : "GangwayFields[" + std::to_string(aisle.at(cell)) + "]";
    covered.push_back("AvailableExits[" + std::to_string(i) + "] " + DescribeCell(cell) + " is covered by " + cover);
  }
  // Closed exits count too, since they are still exit tiles. With two listed exits, one covered
  // gives a warning; both covered give two errors.
  if (map.GetExits(true).empty()) {
    for (const std::string& exit : covered) findings.errors.push_back(exit + ", so the run can never end");
  } else {
    for (const std::string& exit : covered) findings.warnings.push_back(exit + " and is no exit");
  }
}

}  // namespace

std::string DescribeCell(CellPosition cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

LevelFindings Review(const MapConfig& config, IMap& map) {
  LevelFindings findings;
  ReviewExits(config, map, findings);
  // The map's total counts only key characters left on the grid, so one replaced by a later
  // passenger at its cell does not help to reach Required.
  if (map.Required() > map.TotalKeyCharacters()) {
    findings.warnings.push_back("Required " + std::to_string(map.Required()) + " is above the " +
                                std::to_string(map.TotalKeyCharacters()) +
                                " key characters, so the level cannot be passed");
  }
  std::unordered_map<CellPosition, size_t, CellPositionHash> listedAt;
  for (size_t i = 0; i < config.PredefinedEntities.size(); ++i) {
    const PassengerConfig& passenger = config.PredefinedEntities[i];
    const std::string name = "PredefinedEntities[" + std::to_string(i) + "]";
    IMapTile* tile = map.GetGridField(passenger.GridPosition);
    if (dynamic_cast<WallMapTile*>(tile))
      findings.warnings.push_back(name + " stands on the wall " + DescribeCell(passenger.GridPosition));
    if (dynamic_cast<ExitMapTile*>(tile))
      findings.warnings.push_back(name + " stands on the exit " + DescribeCell(passenger.GridPosition));
    const auto [earlier, first] = listedAt.try_emplace(passenger.GridPosition, i);
    if (!first) {
      findings.warnings.push_back("PredefinedEntities[" + std::to_string(earlier->second) + "] and " + name +
                                  " are both listed at " + DescribeCell(passenger.GridPosition) +
                                  "; only the later one takes part");
      // Moves on to the latest entry, so each message pairs neighbours in the list: entries 0, 4
      // and 7 on one cell report 0 with 4, then 4 with 7.
      earlier->second = i;
    }
    // The board has no view for it, so the level cannot be played.
    if (!KnownPassengerKey(passenger.AssetId)) {
      findings.errors.push_back(name + ".AssetId '" + passenger.AssetId + "' is not a passenger view key");
    }
  }
  return findings;
}

}  // namespace LevelReview
