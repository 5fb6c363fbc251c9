// IMapTile: one cell of the grid. Holds at most one entity and at most one
// modifier; its neighbour links are fixed when the map is built.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/util/Event.h"

class IGridEntity;
class IMapTileModifier;

class IMapTile {
 public:
  // Slots: 0 above (x, y+1), 1 right (x+1, y), 2 below (x, y-1), 3 left (x-1, y).
  using NeighbourArray = std::array<IMapTile*, 4>;
  static constexpr std::int32_t Impassable = 2147483647;

  virtual ~IMapTile() = default;

  virtual engine::Event<bool>& PriorityChanged() = 0;
  virtual engine::Vector2 GridPosition() const = 0;
  virtual void SetGridPosition(engine::Vector2 cell) = 0;
  virtual const NeighbourArray& Neighbours() const = 0;
  // Used by the builder while linking.
  virtual void SetNeighbours(const NeighbourArray& neighbours) = 0;
  virtual std::int32_t CostsToPass() const = 0;
  virtual void SetCostsToPass(std::int32_t costs) = 0;
  virtual bool IsEmpty() const = 0;
  virtual IGridEntity* ActiveEntity() const = 0;
  virtual std::int32_t MovementPriorityModifier() const = 0;
  virtual void SetMovementPriorityModifier(std::int32_t modifier) = 0;
  virtual bool IsPriority() const = 0;
  virtual void SetIsPriority(bool isPriority) = 0;
  virtual IMapTileModifier* MapTileModifier() const = 0;
  virtual void SetMapTileModifier(std::unique_ptr<IMapTileModifier> modifier) = 0;
  virtual void RemoveEntity() = 0;
  virtual void PlaceEntity(IGridEntity& entity) = 0;
};
