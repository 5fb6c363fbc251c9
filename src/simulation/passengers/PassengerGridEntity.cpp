/*
 * Drives the active state, holds the route that state walks and carries out the moves it asks for.
 * States call back into SetPath and MoveTo during Enter and SimulationTick, while door and grid
 * signals make the active state enter again. A move updates tiles and the stored cell before
 * listeners and the bus hear of it, so they see the new position.
 */
#include "simulation/passengers/PassengerGridEntity.h"

#include "signals/CoreGameSignals.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"
#include "simulation/paths/NavigationPath.h"

PassengerGridEntity::PassengerGridEntity(std::string assetId, std::shared_ptr<BalanceValues> values,
                                         std::unique_ptr<IStateMachineDefinition> stateChain, ISignalBus& signalBus,
                                         IGameModel& gameModel)
    : assetId_(std::move(assetId)),
      values_(values ? std::move(values) : std::make_shared<BalanceValues>()),
      activePath_(std::make_unique<NavigationPath>()),
      stateChain_(std::move(stateChain)),
      signalBus_(signalBus),
      gameModel_(gameModel) {
  // The chain must yield at least one state, since ticks and signals use activeState_ without a
  // null test. Enter is not called here for this first state.
  activeState_ = stateChain_->GetNextState();
  signalBus_.Subscribe<CoreGameSignals::DoorStateChange>(this, &PassengerGridEntity::ReEnterState);
  signalBus_.Subscribe<CoreGameSignals::GridStateChanged>(this, &PassengerGridEntity::ReEnterState);
}

PassengerGridEntity::~PassengerGridEntity() { Unload(); }

void PassengerGridEntity::SetGridPosition(CellPosition cell) {
  gridPosition_ = cell;
  gridPositionChanged_.Invoke(cell, false);
}

void PassengerGridEntity::ApplyConsumable(ConsumableType type) {
  consumableApplied_.Invoke(type);
  powerUps_.push_back(type);
}

void PassengerGridEntity::SetPath(std::unique_ptr<INavigationPath> path) { activePath_ = std::move(path); }

IMapTile* PassengerGridEntity::TileAt(CellPosition cell) const {
  IMap* map = gameModel_.ActiveMap();
  return map ? map->GetGridField(cell) : nullptr;
}

void PassengerGridEntity::MoveTo(CellPosition cell) {
  if (IMapTile* from = TileAt(gridPosition_)) from->RemoveEntity();
  if (IMapTile* to = TileAt(cell)) to->PlaceEntity(*this);
  gridPosition_ = cell;
  gridPositionChanged_.Invoke(cell, false);
  signalBus_.Fire(CoreGameSignals::EntityPositionChanged(this));
}

void PassengerGridEntity::TeleportTo(CellPosition cell) {
  IMapTile* from = TileAt(gridPosition_);
  // In a swap the other entity may already stand on this tile and must not be removed.
  if (from && from->ActiveEntity() == this) from->RemoveEntity();
  if (IMapTile* to = TileAt(cell)) to->PlaceEntity(*this);
  gridPosition_ = cell;
  gridPositionChanged_.Invoke(cell, true);
  signalBus_.Fire(CoreGameSignals::EntityPositionChanged(this));
}

void PassengerGridEntity::SwapPosition(IGridEntity& other) {
  const CellPosition otherCell = other.GridPosition();
  IMapTile* own = TileAt(gridPosition_);
  if (own && own->ActiveEntity() == this) own->RemoveEntity();
  // With this passenger at (1,2) and another at (3,2): the other lands on the vacated (1,2), then
  // TeleportTo finds it there, leaves it alone and places this one on (3,2).
  other.TeleportTo(gridPosition_);
  TeleportTo(otherCell);
}

bool PassengerGridEntity::SimulationTick() {
  // A state that finishes hands the same tick to its successor. With StandUpPriority 0, tick 1
  // ends WaitToRaise and counts as the first of WaitToWalk; tick 2 ends that and already runs
  // WalkToAisle.
  while (true) {
    const bool result = activeState_->SimulationTick(*this);
    if (!activeState_->IsFinished()) return result;
    auto next = stateChain_->GetNextState();
    if (!next) return result;
    activeState_ = std::move(next);
    activeState_->Enter(*this);
    entityStateChanged_.Invoke(activeState_.get());
  }
}

void PassengerGridEntity::Unload() {
  signalBus_.TryUnsubscribe<CoreGameSignals::DoorStateChange>(this, &PassengerGridEntity::ReEnterState);
  signalBus_.TryUnsubscribe<CoreGameSignals::GridStateChanged>(this, &PassengerGridEntity::ReEnterState);
}

void PassengerGridEntity::Reload() {
  // Dropping old subscriptions first keeps one per signal; otherwise one signal would enter the
  // state twice.
  Unload();
  signalBus_.Subscribe<CoreGameSignals::DoorStateChange>(this, &PassengerGridEntity::ReEnterState);
  signalBus_.Subscribe<CoreGameSignals::GridStateChanged>(this, &PassengerGridEntity::ReEnterState);
}

void PassengerGridEntity::ReEnterState() { activeState_->Enter(*this); }
