// MapConfig: a level definition as read from (and written to) its JSON text.
// Absent keys leave the defaults below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "simulation/blockers/MapTileModifierType.h"
#include "simulation/grid/BalanceValues.h"
#include "simulation/grid/CellPosition.h"

struct PassengerConfig {
  CellPosition GridPosition;
  std::string AssetId;
  // The passenger's own values object; the simulation changes it in place.
  std::shared_ptr<PassengerBalanceValues> Values = std::make_shared<PassengerBalanceValues>();
};

struct MapTileModifierConfig {
  CellPosition GridPosition;
  MapTileModifierType Type = MapTileModifierType::EMPTY;
};

struct MapConfig {
  CellPosition Size;  // (0, 0)
  std::int32_t TotalSwaps = 0;
  std::int32_t Turns = 0;
  std::int32_t Required = 0;
  std::vector<CellPosition> AvailableExits;
  std::vector<CellPosition> GangwayFields;
  std::vector<CellPosition> WallFields;
  std::vector<PassengerConfig> PredefinedEntities;
  std::vector<MapTileModifierConfig> MapTileModifiers;
  std::vector<engine::Vector2> PriorityFields;
  CellPosition SplittingGangwayPos;  // (0, 0)
  float SpacingX = 0.0f;
  float SpacingY = 0.0f;
  std::int32_t NumberOfMoves = 0;
  std::int32_t MovesFor1Star = 0;
  std::int32_t MovesFor2Star = 0;
  std::int32_t MovesFor3Star = 0;
  float RealtimePerTurn = 0.0f;
};
