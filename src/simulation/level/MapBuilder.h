// MapBuilder: turns a MapConfig into a Map. Later steps overwrite earlier
// ones on the same cell: exits, then aisle, priorities, split costs, walls,
// passengers, modifiers, links. A cell outside the grid, or a size beyond
// LevelLimits, fails the build.
#pragma once

#include <memory>
#include <optional>

#include "signals/ISignalBus.h"
#include "simulation/blockers/IMapTileModifierFactory.h"
#include "simulation/level/IPassengerFactory.h"
#include "simulation/level/MapConfig.h"

class IMap;

class MapBuilder final {
 public:
  static constexpr std::int32_t SeatCosts = 3;
  static constexpr std::int32_t AisleCosts = 1;
  static constexpr std::int32_t SplitCosts = 9000;

  MapBuilder(IPassengerFactory& passengerFactory, ISignalBus& signalBus, IMapTileModifierFactory& modifierFactory,
             std::optional<MapConfig> config = std::nullopt);

  MapBuilder& SetSize(std::int32_t x, std::int32_t y);
  MapBuilder& AddExit(CellPosition cell);
  void AddExits(const std::vector<CellPosition>& cells);
  MapBuilder& AddGangwayFields(const std::vector<CellPosition>& cells);
  MapBuilder& AddWallFields(const std::vector<CellPosition>& cells);
  // Takes the place of a passenger listed at the same cell.
  MapBuilder& AddPassenger(PassengerConfig passenger, CellPosition cell);
  MapBuilder& SetTotalSwaps(std::int32_t swaps);
  MapBuilder& SetTurns(std::int32_t turns);
  MapBuilder& SetRequired(std::int32_t required);
  MapBuilder& SplitAfter(CellPosition cell);

  // Raises LevelDefinitionError naming the offending field.
  std::unique_ptr<IMap> Build();

  const MapConfig& Config() { return GetConfig(); }

 private:
  MapConfig& GetConfig();

  IPassengerFactory& passengerFactory_;
  ISignalBus& signalBus_;
  IMapTileModifierFactory& modifierFactory_;
  std::optional<MapConfig> config_;
};
