/*
 * Closes one aisle cell by placing a blocker and raising the cell's cost, then undoes both after a
 * fixed number of ticks. Apply saves the old cost and subscribes to the bus; from then on the tick
 * handler does the counting and the clean-up.
 */
#include "simulation/blockers/BeverageCart.h"

#include <memory>

#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "simulation/blockers/BlockerEntity.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

BeverageCart::BeverageCart(ISignalBus& signalBus, IGameModel& gameModel)
    : signalBus_(signalBus), gameModel_(gameModel) {}

BeverageCart::~BeverageCart() { Unsubscribe(); }

bool BeverageCart::Apply(IMapTile* tile) {
  IMap* map = gameModel_.ActiveMap();
  // A set tile_ means this cart was already used; it is not cleared on expiry, so each cart works
  // once.
  if (!map || tile_ || !tile || !dynamic_cast<GangwayMapTile*>(tile) || !tile->IsEmpty()) return false;
  IGridEntity& blocker = map->AdoptEntity(std::make_unique<BlockerEntity>(ToCell(tile->GridPosition())));
  tile->PlaceEntity(blocker);
  // Must be read before the next line overwrites it, because expiry restores this value.
  previousCosts_ = tile->CostsToPass();
  tile->SetCostsToPass(IMapTile::Impassable);
  blocker_ = &blocker;
  signalBus_.Fire(
      CoreGameSignals::PlaceEntityViewSignal(&blocker, [this](engine::SceneObject* view) { OnViewCreated(view); }));
  signalBus_.Subscribe<CoreGameSignals::SimulationTick>(this, &BeverageCart::OnSimulationTick);
  signalBus_.Subscribe<GameFlowSignals::StartEvaluationMode>(this, &BeverageCart::OnStartEvaluationMode);
  tile_ = tile;
  return true;
}

void BeverageCart::OnViewCreated(engine::SceneObject* view) {
  signalBus_.Fire(CoreGameSignals::GridStateChanged{});
  view_ = view;
}

void BeverageCart::OnSimulationTick() {
  ++lifetime_;
  if (lifetime_ < LifetimeTicks) return;
  // The board fades the cart's picture as it destroys the view.
  if (view_) signalBus_.Fire(CoreGameSignals::DestroyEntityViewSignal(view_));
  // Cost and occupant are put back before the signal fires, so its handlers find the cell open.
  tile_->SetCostsToPass(previousCosts_);
  tile_->RemoveEntity();
  signalBus_.Fire(CoreGameSignals::GridStateChanged{});
  Unsubscribe();
}

// Only the counting ends: the blocker and the raised cost stay on the tile.
void BeverageCart::OnStartEvaluationMode() { Unsubscribe(); }

// May run with nothing subscribed, as when the destructor follows expiry or a cart that was not
// applied, hence the Try calls.
void BeverageCart::Unsubscribe() {
  signalBus_.TryUnsubscribe<CoreGameSignals::SimulationTick>(this, &BeverageCart::OnSimulationTick);
  signalBus_.TryUnsubscribe<GameFlowSignals::StartEvaluationMode>(this, &BeverageCart::OnStartEvaluationMode);
}
