// BaseMapTile: the common tile. A new tile has no neighbours, cost 0, no
// priority, no modifier and no entity; the kinds derive from it.
#pragma once

#include "simulation/blockers/IMapTileModifier.h"
#include "simulation/grid/IMapTile.h"

// Keeps the state of one cell and lends its priority modifier to whoever stands there: PlaceEntity
// adds it to the entity's StartWalkPriority, RemoveEntity subtracts it. Call RemoveEntity before
// placing another entity, as PlaceEntity overwrites the pointer without restoring the former one's
// priority.
class BaseMapTile : public IMapTile {
 public:
  explicit BaseMapTile(engine::Vector2 gridPosition = {}) : gridPosition_(gridPosition) {}

  engine::Event<bool>& PriorityChanged() override { return priorityChanged_; }
  engine::Vector2 GridPosition() const override { return gridPosition_; }
  void SetGridPosition(engine::Vector2 cell) override { gridPosition_ = cell; }
  const NeighbourArray& Neighbours() const override { return neighbours_; }
  void SetNeighbours(const NeighbourArray& neighbours) override { neighbours_ = neighbours; }
  std::int32_t CostsToPass() const override { return costsToPass_; }
  void SetCostsToPass(std::int32_t costs) override { costsToPass_ = costs; }
  bool IsEmpty() const override { return activeEntity_ == nullptr; }
  IGridEntity* ActiveEntity() const override { return activeEntity_; }
  std::int32_t MovementPriorityModifier() const override { return movementPriorityModifier_; }
  // Leaves an entity already here as it is: placed under 2 and removed under 5, it ends 3 below
  // its starting priority.
  void SetMovementPriorityModifier(std::int32_t modifier) override { movementPriorityModifier_ = modifier; }
  bool IsPriority() const override { return isPriority_; }
  void SetIsPriority(bool isPriority) override;
  IMapTileModifier* MapTileModifier() const override { return modifier_.get(); }
  // Destroys the former modifier. PlaceEntity uses up one durability per placement and drops the
  // modifier at 0, so a pointer from MapTileModifier may not outlast the next placement.
  void SetMapTileModifier(std::unique_ptr<IMapTileModifier> modifier) override { modifier_ = std::move(modifier); }
  void RemoveEntity() override;
  void PlaceEntity(IGridEntity& entity) override;

 private:
  engine::Event<bool> priorityChanged_;
  engine::Vector2 gridPosition_;
  NeighbourArray neighbours_{};
  std::int32_t costsToPass_ = 0;
  std::int32_t movementPriorityModifier_ = 0;
  bool isPriority_ = false;
  std::unique_ptr<IMapTileModifier> modifier_;
  // Not owned; RemoveEntity dereferences it, so the entity must outlive its stay.
  IGridEntity* activeEntity_ = nullptr;
};
