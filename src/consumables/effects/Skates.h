// Skates: a passenger waits one tick less between two steps.
#pragma once

#include "consumables/IConsumable.h"
#include "consumables/effects/PassengerTarget.h"

class Skates final : public IConsumable {
 public:
  bool Apply(IMapTile* tile) override {
    IGridEntity* passenger = PassengerTarget::On(tile);
    if (!passenger || PassengerTarget::Carries(*passenger, Type())) return false;
    // Already as fast as a passenger gets.
    if (passenger->Values()->MovementDelay == 0) return false;
    passenger->ApplyConsumable(Type());
    passenger->Values()->MovementDelay -= 1;
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::SKATES; }
  int Duration() const override { return 5; }
};
