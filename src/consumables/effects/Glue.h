// Glue: a passenger waits one tick more between two steps.
#pragma once

#include "consumables/IConsumable.h"
#include "consumables/effects/PassengerTarget.h"

// Raises MovementDelay by one, 2 to 3 for example, and returns false with nothing changed when the
// tile holds no passenger with values or one already carrying this kind.
class Glue final : public IConsumable {
 public:
  bool Apply(IMapTile* tile) override {
    IGridEntity* passenger = PassengerTarget::On(tile);
    if (!passenger || PassengerTarget::Carries(*passenger, Type())) return false;
    passenger->ApplyConsumable(Type());
    passenger->Values()->MovementDelay += 1;
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::GLUE; }
  int Duration() const override { return -1; }
};
