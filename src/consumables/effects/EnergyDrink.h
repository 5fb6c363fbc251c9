// EnergyDrink: a seated passenger stands up on the next tick.
#pragma once

#include "consumables/IConsumable.h"
#include "consumables/effects/PassengerTarget.h"

// Apply sets the passenger's stand-up priority to 0, for example from 3, and marks the passenger
// with this booster, so a second drink is refused.
class EnergyDrink final : public IConsumable {
 public:
  bool Apply(IMapTile* tile) override {
    IGridEntity* passenger = PassengerTarget::On(tile);
    if (!passenger || PassengerTarget::Carries(*passenger, Type())) return false;
    // At zero or below there is nothing left to shorten.
    if (passenger->Values()->StandUpPriority <= 0) return false;
    passenger->ApplyConsumable(Type());
    passenger->Values()->StandUpPriority = 0;
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::ENERGY_DRINK; }
  int Duration() const override { return -1; }
};
