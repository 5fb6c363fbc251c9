/*
 * Carries a booster from its selection to its use on a tile. A selection creates the pending
 * booster and starts listening for finger lifts; OnFingerUp then applies it and fires either the
 * applied or the cancel signal. The system subscribes to both of these itself, and they lead to
 * DropPending, which ends the listening and clears the selection. Phase starts take the same way
 * by firing the cancel signal.
 */
#include "consumables/ConsumableSystem.h"

#include "board/input/BoardPicking.h"
#include "board/input/DragDropSystem.h"
#include "board/input/I2DPhysics.h"
#include "consumables/ConsumableItemId.h"
#include "consumables/ConsumableTypeName.h"
#include "consumables/IConsumableFactory.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/IInventoryService.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

ConsumableSystem::ConsumableSystem(ISignalBus& signalBus, IGameModel& gameModel, IConsumableFactory& factory,
                                   I2DPhysics& physics, IInventoryService& inventoryService)
    : signalBus(signalBus),
      gameModel(gameModel),
      factory(factory),
      physics(physics),
      inventoryService(inventoryService) {
  signalBus.Subscribe<CoreGameSignals::SelectConsumableItem>(this, &ConsumableSystem::OnSelectConsumableItem);
  signalBus.Subscribe<CoreGameSignals::CancelConsumableItem>(this, &ConsumableSystem::DropPending);
  signalBus.Subscribe<CoreGameSignals::ConsumableItemApplied>(this, &ConsumableSystem::DropPending);
  signalBus.Subscribe<GameFlowSignals::StartSwapMode>(this, &ConsumableSystem::OnStartSwapMode);
  signalBus.Subscribe<GameFlowSignals::StartSimulationMode>(this, &ConsumableSystem::CancelSelection);
  signalBus.Subscribe<GameFlowSignals::StartEvaluationMode>(this, &ConsumableSystem::CancelSelection);
}

// Uses the bus, which must therefore outlive this object. FingerUp is subscribed only while a
// selection is pending, hence the check of the flag.
ConsumableSystem::~ConsumableSystem() {
  signalBus.TryUnsubscribe<CoreGameSignals::SelectConsumableItem>(this, &ConsumableSystem::OnSelectConsumableItem);
  signalBus.TryUnsubscribe<CoreGameSignals::CancelConsumableItem>(this, &ConsumableSystem::DropPending);
  signalBus.TryUnsubscribe<CoreGameSignals::ConsumableItemApplied>(this, &ConsumableSystem::DropPending);
  signalBus.TryUnsubscribe<GameFlowSignals::StartSwapMode>(this, &ConsumableSystem::OnStartSwapMode);
  signalBus.TryUnsubscribe<GameFlowSignals::StartSimulationMode>(this, &ConsumableSystem::CancelSelection);
  signalBus.TryUnsubscribe<GameFlowSignals::StartEvaluationMode>(this, &ConsumableSystem::CancelSelection);
  if (listening_) signalBus.TryUnsubscribe<InputSignals::FingerUp>(this, &ConsumableSystem::OnFingerUp);
}

void ConsumableSystem::OnSelectConsumableItem(const CoreGameSignals::SelectConsumableItem& signal) {
  // A second selection may come while one is pending; without this, FingerUp would be subscribed
  // twice.
  StopListening();
  consumable = factory.CreateInstance(signal.Type);
  // The assignment has already discarded an earlier pending booster, so an unknown kind leaves
  // nothing selected and no listener.
  if (!consumable) {
    engine::Log::Warning("consumable type " + ConsumableTypeName(signal.Type) + " could not be instanciated");
    return;
  }
  // Reset here because DropPending leaves the flag as it was; a stale true would let the selecting
  // gesture's own lift apply the booster.
  ready = false;
  signalBus.Subscribe<InputSignals::FingerUp>(this, &ConsumableSystem::OnFingerUp);
  listening_ = true;
}

void ConsumableSystem::StopListening() {
  // The flag makes this callable at any time, so Unsubscribe runs only for a subscription that
  // exists.
  if (!listening_) return;
  signalBus.Unsubscribe<InputSignals::FingerUp>(this, &ConsumableSystem::OnFingerUp);
  listening_ = false;
}

IMapTile* ConsumableSystem::TileUnder(engine::Vector2 screen) const {
  IMap* map = gameModel.ActiveMap();
  // Without an active map there is no tile, and OnFingerUp turns the null into a cancel.
  if (!map) return nullptr;
  engine::Vector3 position{0.0f, 0.0f, 0.0f};
  if (const auto world = BoardPicking::TouchToWorld(map, screen)) {
    // The dragged copy of a booster's picture lies under the finger; the
    // target is what lies beneath it.
    const auto hit =
        physics.Raycast(BoardPicking::Flat(*world), engine::LayerMask::Except({DragDropSystem::DraggedObjectsLayer}));
    // The hit object's own position is used, not the touch point, so a touch near the edge of an
    // object still gives the cell where that object stands.
    if (hit) position = hit->object->LocalPosition();
  }
  return map->GetGridField(ToCell(GridMath::WorldToGridPosition(position)));
}

void ConsumableSystem::OnFingerUp(const InputSignals::FingerUp& signal) {
  if (!consumable) return;
  if (!ready) {
    ready = true;
    return;
  }
  IMapTile* tile = TileUnder(signal.FingerScreenPosition);
  if (tile && consumable->Apply(tile)) {
    // Read before the move below, which leaves the pending pointer null.
    const ConsumableType type = consumable->Type();
    inventoryService.ConsumeItem(ConsumableItemId(type), nullptr);
    // Kept past the drop of the selection: an applied booster may still be at work.
    applied_.push_back(std::move(consumable));
    // Fired after the booster has moved to applied_: the signal reaches DropPending, whose reset
    // would otherwise destroy it.
    signalBus.Fire(CoreGameSignals::ConsumableItemApplied(type, tile));
  } else {
    signalBus.Fire(CoreGameSignals::CancelConsumableItem{});
  }
}

// Serves both cancel and applied signals; after an application the pointer is already empty and
// the reset does nothing.
void ConsumableSystem::DropPending() {
  StopListening();
  consumable.reset();
}

void ConsumableSystem::OnStartSwapMode() {
  // Destroys the boosters of the previous run, so none of them goes on working in the new swap
  // phase.
  applied_.clear();
  CancelSelection();
}

// Fires the signal instead of calling DropPending directly, so that other subscribers also learn
// that the selection is over; DropPending then runs through this system's own subscription.
void ConsumableSystem::CancelSelection() { signalBus.Fire(CoreGameSignals::CancelConsumableItem{}); }
