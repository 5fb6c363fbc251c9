// PassengerGridEntity: a passenger. Passes each simulation tick to its
// current state and moves on along its chain as soon as a state finishes;
// a door change or grid change makes it re-enter its current state, which
// lets a walker look for a new route.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "signals/ISignalBus.h"
#include "simulation/grid/IPassengerGridEntity.h"
#include "simulation/passengers/IStateMachineDefinition.h"

class IGameModel;
class IMapTile;

// Owns its active state, the rest of its chain and its route; the balance values may be shared
// with others.
class PassengerGridEntity final : public IPassengerGridEntity {
 public:
  using BalanceValues = PassengerBalanceValues;

  // stateChain must not be null and must hold a state; null values are replaced by a default set.
  PassengerGridEntity(std::string assetId, std::shared_ptr<BalanceValues> values,
                      std::unique_ptr<IStateMachineDefinition> stateChain, ISignalBus& signalBus,
                      IGameModel& gameModel);
  // Unsubscribes, so the signal bus must outlive the passenger.
  ~PassengerGridEntity() override;
  // The bus knows the passenger by its address, so a copy would not be subscribed.
  PassengerGridEntity(const PassengerGridEntity&) = delete;
  PassengerGridEntity& operator=(const PassengerGridEntity&) = delete;

  // The flag is true for a teleport and false for a step or a directly set position.
  engine::Event<CellPosition, bool>& GridPositionChanged() override { return gridPositionChanged_; }
  engine::Event<IEntityState*>& EntityStateChanged() override { return entityStateChanged_; }
  engine::Event<ConsumableType>& ConsumableApplied() override { return consumableApplied_; }
  const std::vector<ConsumableType>& PowerUps() const override { return powerUps_; }
  const std::string& AssetId() const override { return assetId_; }
  void SetAssetId(std::string assetId) override { assetId_ = std::move(assetId); }
  // Not null: the constructor puts defaults in place of a missing set.
  BalanceValues* Values() const override { return values_.get(); }
  std::shared_ptr<BalanceValues> SharedValues() const override { return values_; }
  CellPosition GridPosition() const override { return gridPosition_; }
  // Stores the cell and tells listeners, but leaves the map tiles and the bus alone, unlike
  // MoveTo.
  void SetGridPosition(CellPosition cell) override;
  void ApplyConsumable(ConsumableType type) override;
  void SetPath(std::unique_ptr<INavigationPath> path) override;
  // Null after a walking state found no route or no active map; empty, not null, before the first
  // lookup.
  INavigationPath* ActivePath() const override { return activePath_.get(); }
  void MoveTo(CellPosition cell) override;
  void SwapPosition(IGridEntity& other) override;
  void TeleportTo(CellPosition cell) override;
  // Owned by the passenger and destroyed when the next state takes over, so the pointer must not
  // be kept.
  IEntityState* ActiveState() const override { return activeState_.get(); }
  bool SimulationTick() override;
  void Unload() override;
  void Reload() override;

 private:
  void ReEnterState();
  IMapTile* TileAt(CellPosition cell) const;

  engine::Event<CellPosition, bool> gridPositionChanged_;
  engine::Event<IEntityState*> entityStateChanged_;
  engine::Event<ConsumableType> consumableApplied_;
  std::vector<ConsumableType> powerUps_;
  std::string assetId_;
  std::shared_ptr<BalanceValues> values_;
  std::unique_ptr<IEntityState> activeState_;
  CellPosition gridPosition_;
  std::unique_ptr<INavigationPath> activePath_;
  std::unique_ptr<IStateMachineDefinition> stateChain_;
  ISignalBus& signalBus_;
  IGameModel& gameModel_;
};
