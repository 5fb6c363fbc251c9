// Headphones: a passenger stays seated one tick longer.
#pragma once

#include "consumables/IConsumable.h"
#include "consumables/effects/PassengerTarget.h"

// Adds one to StandUpPriority and then marks the passenger with this kind; an empty tile, a
// blocker or a passenger already carrying the kind returns false with nothing changed.
class Headphones final : public IConsumable {
 public:
  bool Apply(IMapTile* tile) override {
    IGridEntity* passenger = PassengerTarget::On(tile);
    if (!passenger || PassengerTarget::Carries(*passenger, Type())) return false;
    passenger->Values()->StandUpPriority += 1;
    passenger->ApplyConsumable(Type());
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::HEADPHONES; }
  int Duration() const override { return 5; }
};
