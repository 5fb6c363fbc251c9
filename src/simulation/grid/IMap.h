// IMap: the level grid and the level's counters. The map owns its tiles and
// every entity that was ever put on it (deboarded ones stay referenced from
// DeboardedEntities), so entity pointers stay valid for the map's life.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneForward.h"
#include "simulation/grid/AircraftWidgetColor.h"
#include "simulation/grid/CellPosition.h"

class IMapTile;
class IGridEntity;

class IMap {
 public:
  virtual ~IMap() = default;

  virtual std::int32_t SizeX() const = 0;
  virtual std::int32_t SizeY() const = 0;
  virtual std::int32_t RemainingTurns() const = 0;
  virtual void SetRemainingTurns(std::int32_t turns) = 0;
  virtual std::int32_t Required() const = 0;
  virtual void SetRequired(std::int32_t required) = 0;
  virtual std::int32_t TotalKeyCharacters() const = 0;
  virtual void SetTotalKeyCharacters(std::int32_t total) = 0;
  virtual std::int32_t TotalSwaps() const = 0;
  virtual void SetTotalSwaps(std::int32_t total) = 0;
  virtual std::int32_t UsedSwaps() const = 0;
  virtual void SetUsedSwaps(std::int32_t used) = 0;
  virtual MapWidgetAircraftWidgetColor Color() const = 0;
  virtual void SetColor(MapWidgetAircraftWidgetColor color) = 0;
  virtual const std::vector<IGridEntity*>& DeboardedEntities() const = 0;
  virtual void AddDeboardedEntity(IGridEntity& entity) = 0;
  virtual engine::SceneObject* ActiveMapCam() const = 0;
  virtual void SetActiveMapCam(engine::SceneObject* camera) = 0;
  // Columns left to right, within a column bottom to top.
  virtual std::vector<engine::Vector2> GetExits(bool includeClosedExits) const = 0;
  virtual IMapTile* GetGridField(std::int32_t x, std::int32_t y) const = 0;
  virtual IMapTile* GetGridField(CellPosition cell) const = 0;
  // Columns left to right, within a column bottom to top.
  virtual std::vector<IGridEntity*> GetCurrentGridEntities() const = 0;
  virtual void SetGridField(std::int32_t x, std::int32_t y, std::unique_ptr<IMapTile> tile) = 0;
  virtual float SpacingX() const = 0;
  virtual float SpacingY() const = 0;
  virtual std::int32_t NumberOfMoves() const = 0;
  virtual std::int32_t MovesFor1Star() const = 0;
  virtual void SetMovesFor1Star(std::int32_t moves) = 0;
  virtual std::int32_t MovesFor2Star() const = 0;
  virtual void SetMovesFor2Star(std::int32_t moves) = 0;
  virtual std::int32_t MovesFor3Star() const = 0;
  virtual void SetMovesFor3Star(std::int32_t moves) = 0;
  virtual float RealtimePerTurn() const = 0;
  virtual void SetRealtimePerTurn(float seconds) = 0;
  virtual CellPosition SplitPos() const = 0;
  virtual void SetSplitPos(CellPosition cell) = 0;

  // Takes ownership of an entity made for this map (by the builder or a
  // booster) and returns it; tiles only refer to entities.
  virtual IGridEntity& AdoptEntity(std::unique_ptr<IGridEntity> entity) = 0;
};
