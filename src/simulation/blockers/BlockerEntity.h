// BlockerEntity: occupies a cell and never acts (a beverage cart). Not a
// passenger: it has no balance values, path or state.
#pragma once

#include "simulation/grid/IGridEntity.h"

class BlockerEntity final : public IGridEntity {
 public:
  explicit BlockerEntity(CellPosition cell) : gridPosition_(cell) {}

  // Handlers can be added, but this class does not invoke the event, not even from
  // SetGridPosition.
  engine::Event<CellPosition, bool>& GridPositionChanged() override { return gridPositionChanged_; }
  engine::Event<IEntityState*>& EntityStateChanged() override { return entityStateChanged_; }
  engine::Event<ConsumableType>& ConsumableApplied() override { return consumableApplied_; }
  const std::vector<ConsumableType>& PowerUps() const override { return powerUps_; }
  const std::string& AssetId() const override { return assetId_; }
  void SetAssetId(std::string) override {}
  // Callers must test for null before using the values, as SpilledDrink::Apply does.
  PassengerBalanceValues* Values() const override { return nullptr; }
  std::shared_ptr<PassengerBalanceValues> SharedValues() const override { return nullptr; }
  CellPosition GridPosition() const override { return gridPosition_; }
  // The only way to change the stored cell; MoveTo, SwapPosition and TeleportTo leave it as it is.
  void SetGridPosition(CellPosition cell) override { gridPosition_ = cell; }
  // Announces the consumable without recording it, so PowerUps stays empty.
  void ApplyConsumable(ConsumableType type) override { consumableApplied_.Invoke(type); }
  // The path is passed by ownership, so it is destroyed when the call ends and ActivePath remains
  // null.
  void SetPath(std::unique_ptr<INavigationPath>) override {}
  INavigationPath* ActivePath() const override { return nullptr; }
  void MoveTo(CellPosition) override {}
  void SwapPosition(IGridEntity&) override {}
  void TeleportTo(CellPosition) override {}
  // There is no state to enter, so EntityStateChanged is not raised either.
  IEntityState* ActiveState() const override { return nullptr; }
  bool SimulationTick() override { return false; }
  void Unload() override {}
  void Reload() override {}

 private:
  engine::Event<CellPosition, bool> gridPositionChanged_;
  engine::Event<IEntityState*> entityStateChanged_;
  engine::Event<ConsumableType> consumableApplied_;
  std::vector<ConsumableType> powerUps_;  // always empty
  std::string assetId_ = "GameElements/BeverageCart";
  CellPosition gridPosition_;
};
