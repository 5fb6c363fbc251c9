// IGridEntity: anything that occupies a cell (a passenger or a blocker).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "signals/values/ConsumableType.h"
#include "simulation/grid/BalanceValues.h"
#include "simulation/grid/CellPosition.h"

class INavigationPath;
class IEntityState;

class IGridEntity {
 public:
  virtual ~IGridEntity() = default;

  // New cell and `instant` (true after a teleport or swap).
  virtual engine::Event<CellPosition, bool>& GridPositionChanged() = 0;
  virtual engine::Event<IEntityState*>& EntityStateChanged() = 0;
  virtual engine::Event<ConsumableType>& ConsumableApplied() = 0;
  virtual const std::vector<ConsumableType>& PowerUps() const = 0;
  virtual const std::string& AssetId() const = 0;
  virtual void SetAssetId(std::string assetId) = 0;
  // None (null) for a blocker.
  virtual PassengerBalanceValues* Values() const = 0;
  virtual std::shared_ptr<PassengerBalanceValues> SharedValues() const = 0;
  virtual CellPosition GridPosition() const = 0;
  virtual void SetGridPosition(CellPosition cell) = 0;
  virtual void ApplyConsumable(ConsumableType type) = 0;
  virtual void SetPath(std::unique_ptr<INavigationPath> path) = 0;
  virtual INavigationPath* ActivePath() const = 0;
  virtual void MoveTo(CellPosition cell) = 0;
  virtual void SwapPosition(IGridEntity& other) = 0;
  virtual void TeleportTo(CellPosition cell) = 0;
  virtual IEntityState* ActiveState() const = 0;
  // False when the entity was blocked.
  virtual bool SimulationTick() = 0;
  virtual void Unload() = 0;
  // Listens again after an Unload (nothing changes while listening): a new
  // view of the entity on a rebuilt board brings it back to the signals.
  virtual void Reload() = 0;
};
