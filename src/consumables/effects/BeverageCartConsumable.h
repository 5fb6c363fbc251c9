// BeverageCartConsumable: the beverage-cart booster over the simulation's
// cart, which counts its five ticks itself and must outlive its Apply (the
// consumable system keeps applied boosters for the run).
#pragma once

#include "consumables/IConsumable.h"
#include "simulation/blockers/BeverageCart.h"

class BeverageCartConsumable final : public IConsumable {
 public:
  BeverageCartConsumable(ISignalBus& signalBus, IGameModel& gameModel) : cart_(signalBus, gameModel) {}

  bool Apply(IMapTile* tile) override { return cart_.Apply(tile); }
  ConsumableType Type() const override { return cart_.Type(); }
  int Duration() const override { return cart_.Duration(); }

 private:
  BeverageCart cart_;
};
