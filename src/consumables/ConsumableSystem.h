// ConsumableSystem: applies the selected booster to the cell under the
// finger. A selection makes the booster pending; the first finger lift after
// it belongs to the selecting gesture and is ignored, the next one picks the
// board element under the finger (nothing hit counts as cell (0, 0)). A
// booster that accepts the cell takes one use from the inventory, without
// waiting for it, and is announced; one that refuses cancels the selection.
// Every phase start cancels, so no selection outlives its phase.
//
// Applied boosters are kept for the level, as some keep counting after the
// application (the beverage cart); a new swap phase drops them.
#pragma once

#include <memory>
#include <vector>

#include "consumables/IConsumable.h"
#include "consumables/IConsumableSystem.h"
#include "signals/CoreGameSignals.h"
#include "signals/InputSignals.h"

class I2DPhysics;
class IConsumableFactory;
class IGameModel;
class IInventoryService;
class ISignalBus;

class ConsumableSystem final : public IConsumableSystem {
 public:
  ConsumableSystem(ISignalBus& signalBus, IGameModel& gameModel, IConsumableFactory& factory, I2DPhysics& physics,
                   IInventoryService& inventoryService);
  ~ConsumableSystem() override;
  ConsumableSystem(const ConsumableSystem&) = delete;
  ConsumableSystem& operator=(const ConsumableSystem&) = delete;

  // The pending booster; none when nothing is selected.
  const IConsumable* Pending() const { return consumable.get(); }
  bool Ready() const { return ready; }

 private:
  void OnSelectConsumableItem(const CoreGameSignals::SelectConsumableItem& signal);
  void OnFingerUp(const InputSignals::FingerUp& signal);
  void StopListening();
  void DropPending();
  void OnStartSwapMode();
  void CancelSelection();
  IMapTile* TileUnder(engine::Vector2 screen) const;

  ISignalBus& signalBus;
  IGameModel& gameModel;
  IConsumableFactory& factory;
  I2DPhysics& physics;
  IInventoryService& inventoryService;
  std::unique_ptr<IConsumable> consumable;
  bool ready = false;
  // FingerUp is listened to from a selection until its drop; an applied
  // booster has left `consumable` by the time the drop comes.
  bool listening_ = false;
  std::vector<std::unique_ptr<IConsumable>> applied_;
};
