/*
 * Copies a live map into a MapConfig and lets MapConfigJson::Write produce the text. Map-wide
 * numbers come first, then one pass over the grid collects what stands on each tile. The pass also
 * takes the entities off, so the map is left without them and a second export would list no
 * passengers.
 */
#include "simulation/level/MapExporter.h"

#include "simulation/blockers/IMapTileModifier.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/WallMapTile.h"
#include "simulation/level/MapConfig.h"
#include "simulation/level/MapConfigJson.h"

std::string MapExporter::ToJson(IMap& map) {
  MapConfig config;
  config.Size = {map.SizeX(), map.SizeY()};
  config.SpacingX = map.SpacingX();
  config.SpacingY = map.SpacingY();
  config.SplittingGangwayPos = map.SplitPos();
  config.RealtimePerTurn = map.RealtimePerTurn();
  config.TotalSwaps = map.TotalSwaps();
  // Takes the turns still left: a map that began with 20 and has counted 5 is written with 15.
  config.Turns = map.RemainingTurns();
  config.MovesFor1Star = map.MovesFor1Star();
  config.MovesFor2Star = map.MovesFor2Star();
  config.MovesFor3Star = map.MovesFor3Star();
  config.NumberOfMoves = map.NumberOfMoves();
  config.Required = map.Required();
  for (const engine::Vector2& exit : map.GetExits(true)) config.AvailableExits.push_back(ToCell(exit));

  for (std::int32_t x = 0; x < map.SizeX(); ++x) {
    for (std::int32_t y = 0; y < map.SizeY(); ++y) {
      IMapTile* tile = map.GetGridField(x, y);
      // Positions without a tile add nothing to the lists.
      if (!tile) continue;
      const CellPosition cell{x, y};
      IGridEntity* entity = tile->ActiveEntity();
      // A blocker is no passenger; written as one it would come back as one.
      if (entity && entity->Values()) {
        PassengerConfig passenger;
        passenger.GridPosition = cell;
        passenger.AssetId = entity->AssetId();
        // The entity's own values object: the removal below adjusts it.
        passenger.Values = entity->SharedValues();
        config.PredefinedEntities.push_back(std::move(passenger));
      }
      if (tile->IsPriority()) config.PriorityFields.push_back(tile->GridPosition());
      if (IMapTileModifier* modifier = tile->MapTileModifier()) {
        config.MapTileModifiers.push_back({cell, modifier->Type()});
      }
      if (dynamic_cast<GangwayMapTile*>(tile)) config.GangwayFields.push_back(cell);
      if (dynamic_cast<WallMapTile*>(tile)) config.WallFields.push_back(cell);
      // Applies to blockers as well, and comes last because the passenger record above needs the
      // entity still in place.
      if (entity) {
        entity->Unload();
        tile->RemoveEntity();
      }
    }
  }
  // Has to follow the loop: the config shares the values objects, so writing earlier would miss
  // the adjustments made by the removals.
  return MapConfigJson::Write(config);
}
