// VIPTicket: a passenger leaves the cabin at once and counts as deboarded.
#pragma once

#include "consumables/IConsumable.h"
#include "consumables/effects/PassengerTarget.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"

class VIPTicket final : public IConsumable {
 public:
  explicit VIPTicket(ISignalBus& signalBus) : signalBus_(signalBus) {}

  bool Apply(IMapTile* tile) override {
    IGridEntity* passenger = PassengerTarget::On(tile);
    if (!passenger) return false;
    passenger->ApplyConsumable(Type());
    signalBus_.Fire(CoreGameSignals::EntityDeboarded(passenger));
    tile->RemoveEntity();
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::VIP_TICKET; }
  int Duration() const override { return -1; }

 private:
  ISignalBus& signalBus_;
};
