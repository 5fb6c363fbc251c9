/*
 * Collects a level's settings in a config and builds a map from it. The setters only edit the
 * config; Build checks the size, the cells and the modifier types, and copies the counters as
 * given. It fills the grid with seats, then swaps in whole new tiles for exits, aisle and walls,
 * so a replaced tile takes along whatever an earlier step set on it. Passengers and modifiers go
 * onto the tiles that remain. Links come after the last swap because they are plain tile pointers,
 * and key characters are counted once the passengers stand.
 */
#include "simulation/level/MapBuilder.h"

#include <algorithm>

#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/Map.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/grid/WallMapTile.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/LevelLimits.h"

namespace {

std::string Indexed(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

std::string Describe(CellPosition cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// Takes a null tile as a sign that the cell is outside, so it works only after the seat step has
// filled every cell; before that it would refuse cells inside the grid too.
void RequireInside(const Map& map, CellPosition cell, const std::string& field) {
  if (!map.GetGridField(cell)) {
    throw LevelDefinitionError(field, Describe(cell) + " lies outside the " + std::to_string(map.SizeX()) + " x " +
                                          std::to_string(map.SizeY()) + " grid");
  }
}

}  // namespace

MapBuilder::MapBuilder(IPassengerFactory& passengerFactory, ISignalBus& signalBus,
                       IMapTileModifierFactory& modifierFactory, std::optional<MapConfig> config)
    : passengerFactory_(passengerFactory),
      signalBus_(signalBus),
      modifierFactory_(modifierFactory),
      config_(std::move(config)) {}

// Creates a default config on first use, so a builder made without one can be filled by the
// setters, or even built straight away.
MapConfig& MapBuilder::GetConfig() {
  if (!config_) config_.emplace();
  return *config_;
}

MapBuilder& MapBuilder::SetSize(std::int32_t x, std::int32_t y) {
  GetConfig().Size = {x, y};
  return *this;
}

MapBuilder& MapBuilder::AddExit(CellPosition cell) {
  GetConfig().AvailableExits.push_back(cell);
  return *this;
}

void MapBuilder::AddExits(const std::vector<CellPosition>& cells) {
  for (const CellPosition& cell : cells) AddExit(cell);
}

// Adds to the cells already listed instead of replacing them; AddWallFields does the same.
MapBuilder& MapBuilder::AddGangwayFields(const std::vector<CellPosition>& cells) {
  auto& list = GetConfig().GangwayFields;
  list.insert(list.end(), cells.begin(), cells.end());
  return *this;
}

MapBuilder& MapBuilder::AddWallFields(const std::vector<CellPosition>& cells) {
  auto& list = GetConfig().WallFields;
  list.insert(list.end(), cells.begin(), cells.end());
  return *this;
}

MapBuilder& MapBuilder::AddPassenger(PassengerConfig passenger, CellPosition cell) {
  // The cell argument wins over any position already in the passenger.
  passenger.GridPosition = cell;
  auto& list = GetConfig().PredefinedEntities;
  // A replaced passenger's successor keeps its place in the list, so the order in which Build
  // creates the others does not change.
  auto existing = std::find_if(list.begin(), list.end(), [cell](const auto& p) { return p.GridPosition == cell; });
  if (existing != list.end()) {
    *existing = std::move(passenger);
  } else {
    list.push_back(std::move(passenger));
  }
  return *this;
}

MapBuilder& MapBuilder::SetTotalSwaps(std::int32_t swaps) {
  GetConfig().TotalSwaps = swaps;
  return *this;
}

MapBuilder& MapBuilder::SetTurns(std::int32_t turns) {
  GetConfig().Turns = turns;
  return *this;
}

MapBuilder& MapBuilder::SetRequired(std::int32_t required) {
  GetConfig().Required = required;
  return *this;
}

MapBuilder& MapBuilder::SplitAfter(CellPosition cell) {
  GetConfig().SplittingGangwayPos = cell;
  return *this;
}

std::unique_ptr<IMap> MapBuilder::Build() {
  const MapConfig& config = GetConfig();
  // Has to come before the map is made, because Map would quietly turn a negative size into 0. A
  // size of 0 is accepted and gives a grid without cells, on which any listed cell then fails.
  if (config.Size.x < 0 || config.Size.y < 0) {
    throw LevelDefinitionError("Size", Describe(config.Size) + " must not be negative");
  }
  // The limits themselves are allowed: 24 x 40 passes, 25 x 40 does not.
  if (config.Size.x > LevelLimits::MaxSizeX || config.Size.y > LevelLimits::MaxSizeY) {
    throw LevelDefinitionError("Size", Describe(config.Size) + " is too large (at most " +
                                           std::to_string(LevelLimits::MaxSizeX) + " x " +
                                           std::to_string(LevelLimits::MaxSizeY) + " cells)");
  }

  // 1. The map and its counters.
  MapSettings settings;
  settings.sizeX = config.Size.x;
  settings.sizeY = config.Size.y;
  settings.spacingX = config.SpacingX;
  settings.spacingY = config.SpacingY;
  settings.numberOfMoves = config.NumberOfMoves;
  auto map = std::make_unique<Map>(settings);
  map->SetRemainingTurns(config.Turns);
  map->SetRequired(config.Required);
  map->SetTotalSwaps(config.TotalSwaps);
  map->SetMovesFor1Star(config.MovesFor1Star);
  map->SetMovesFor2Star(config.MovesFor2Star);
  map->SetMovesFor3Star(config.MovesFor3Star);
  map->SetRealtimePerTurn(config.RealtimePerTurn);
  map->SetSplitPos(config.SplittingGangwayPos);
  map->SetUsedSwaps(0);

  // 2. Every cell starts as a seat.
  for (std::int32_t x = 0; x < config.Size.x; ++x) {
    for (std::int32_t y = 0; y < config.Size.y; ++y) {
      auto seat = std::make_unique<PassengerSeatTile>(ToVector({x, y}));
      seat->SetCostsToPass(SeatCosts);
      map->SetGridField(x, y, std::move(seat));
    }
  }

  // 3. Exits.
  for (size_t i = 0; i < config.AvailableExits.size(); ++i) {
    const CellPosition cell = config.AvailableExits[i];
    RequireInside(*map, cell, Indexed("AvailableExits", i));
    // Sets no cost, unlike the other tile steps, so an exit keeps the one it is constructed with.
    map->SetGridField(cell.x, cell.y, std::make_unique<ExitMapTile>(ToVector(cell), signalBus_));
  }

  // 4. Aisle.
  for (size_t i = 0; i < config.GangwayFields.size(); ++i) {
    const CellPosition cell = config.GangwayFields[i];
    RequireInside(*map, cell, Indexed("GangwayFields", i));
    auto aisle = std::make_unique<GangwayMapTile>(ToVector(cell));
    aisle->SetCostsToPass(AisleCosts);
    map->SetGridField(cell.x, cell.y, std::move(aisle));
  }

  // 5. Priority fields; a cell listed twice gets +2.
  for (size_t i = 0; i < config.PriorityFields.size(); ++i) {
    const CellPosition cell = ToCell(config.PriorityFields[i]);
    const std::string field = Indexed("PriorityFields", i);
    RequireInside(*map, cell, field);
    IMapTile* tile = map->GetGridField(cell);
    // Adds to the tile's present modifier, which is what makes repeated entries count. The value
    // lives on the tile, so a wall placed on this cell later discards it together with the
    // priority flag.
    tile->SetMovementPriorityModifier(tile->MovementPriorityModifier() + 1);
    tile->SetIsPriority(true);
  }

  // 6. The aisle split, only between two or more exits and above row 1.
  const CellPosition split = config.SplittingGangwayPos;
  // For a split at (3, 5) the tiles (3, 5) and (3, 4) both get the split cost. At 9000, one such
  // tile costs more than all 960 cells of the largest grid would as seats (2880), so a cheapest
  // path crosses here only when other ways are closed or dearer still.
  if (config.AvailableExits.size() > 1 && split.y > 1) {
    IMapTile* upper = map->GetGridField(split);
    IMapTile* lower = map->GetGridField(split.x, split.y - 1);
    // Both cells have to be aisle tiles at this point. A split outside the grid yields null, fails
    // the cast and is skipped without an error, unlike the listed cells.
    if (dynamic_cast<GangwayMapTile*>(upper) && dynamic_cast<GangwayMapTile*>(lower)) {
      upper->SetCostsToPass(SplitCosts);
      lower->SetCostsToPass(SplitCosts);
    }
  }

  // 7. Walls.
  for (size_t i = 0; i < config.WallFields.size(); ++i) {
    const CellPosition cell = config.WallFields[i];
    RequireInside(*map, cell, Indexed("WallFields", i));
    auto wall = std::make_unique<WallMapTile>(ToVector(cell));
    wall->SetCostsToPass(IMapTile::Impassable);
    // Replaces the tile whatever it was, so a wall ends an exit, an aisle cell or half of a split
    // at the same position.
    map->SetGridField(cell.x, cell.y, std::move(wall));
  }

  // 8. Passengers, in list order; a later one at the same cell replaces the
  // earlier one on the tile.
  for (size_t i = 0; i < config.PredefinedEntities.size(); ++i) {
    const PassengerConfig& passenger = config.PredefinedEntities[i];
    RequireInside(*map, passenger.GridPosition, Indexed("PredefinedEntities", i) + ".GridPosition");
    // The config's own values object is passed on, not a copy, so building twice from one config
    // gives passengers that share it. An entry without values gets a new default object.
    auto values = passenger.Values ? passenger.Values : std::make_shared<PassengerBalanceValues>();
    // The map takes ownership first because tiles only refer to entities. A passenger replaced
    // later at its cell therefore stays alive in the map, though no longer on the grid.
    IGridEntity& entity = map->AdoptEntity(passengerFactory_.CreatePassenger(passenger.AssetId, values));
    entity.SetGridPosition(passenger.GridPosition);
    map->GetGridField(passenger.GridPosition)->PlaceEntity(entity);
  }

  // 9. Modifiers, after the passengers, so these are not affected.
  for (size_t i = 0; i < config.MapTileModifiers.size(); ++i) {
    const MapTileModifierConfig& modifier = config.MapTileModifiers[i];
    const std::string field = Indexed("MapTileModifiers", i);
    RequireInside(*map, modifier.GridPosition, field + ".GridPosition");
    // The factory knows only the type, so its error is raised again with the list entry added, as
    // in "MapTileModifiers[2].Type". Other exceptions pass through unchanged.
    try {
      map->GetGridField(modifier.GridPosition)->SetMapTileModifier(modifierFactory_.CreateInstance(modifier.Type));
    } catch (const UnknownMapModifierTypeError& error) {
      throw LevelDefinitionError(field + ".Type", error.what());
    }
  }

  // 10. Neighbour links; seats link only sideways.
  for (std::int32_t x = 0; x < config.Size.x; ++x) {
    for (std::int32_t y = 0; y < config.Size.y; ++y) {
      IMapTile* tile = map->GetGridField(x, y);
      const bool seat = dynamic_cast<PassengerSeatTile*>(tile) != nullptr;
      // Starts with four null links; those that would leave the grid stay null.
      IMapTile::NeighbourArray links{};
      // Only the tile's own kind decides its links, so they can be one-sided: an aisle tile at (2,
      // 3) links down to a seat at (2, 2), but that seat does not link back up. Passengers can
      // thus leave a seat by links only to the left or right.
      if (y + 1 < config.Size.y && !seat) links[0] = map->GetGridField(x, y + 1);
      if (x + 1 < config.Size.x) links[1] = map->GetGridField(x + 1, y);
      if (y > 0 && !seat) links[2] = map->GetGridField(x, y - 1);
      if (x > 0) links[3] = map->GetGridField(x - 1, y);
      tile->SetNeighbours(links);
    }
  }

  // 11. Key characters on the grid.
  std::int32_t keyCharacters = 0;
  // Counts what stands on the grid, not the config list: two key characters listed at the same
  // cell count as 1.
  for (IGridEntity* entity : map->GetCurrentGridEntities()) {
    if (entity->Values() && entity->Values()->IsKeyCharacter) ++keyCharacters;
  }
  map->SetTotalKeyCharacters(keyCharacters);
  return map;
}
