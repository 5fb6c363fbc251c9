// VIPTicket: a passenger leaves the cabin at once and counts as deboarded.
// It takes no further part: used while the simulation runs, its later ticks
// would otherwise walk it back onto the board and out a second time.
#pragma once

#include "consumables/IConsumable.h"
#include "consumables/effects/PassengerTarget.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/clock/IGridEntityTickManager.h"

class VIPTicket final : public IConsumable {
 public:
  VIPTicket(ISignalBus& signalBus, IGridEntityTickManager& tickManager)
      : signalBus_(signalBus), tickManager_(tickManager) {}

  bool Apply(IMapTile* tile) override {
    IGridEntity* passenger = PassengerTarget::On(tile);
    if (!passenger) return false;
    passenger->ApplyConsumable(Type());
    signalBus_.Fire(CoreGameSignals::EntityDeboarded(passenger));
    tile->RemoveEntity();
    tickManager_.Unregister(*passenger);
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::VIP_TICKET; }
  int Duration() const override { return -1; }

 private:
  ISignalBus& signalBus_;
  IGridEntityTickManager& tickManager_;
};
