// ClearSeat: empties an occupied seat; its entity takes no further part.
#pragma once

#include "consumables/IConsumable.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/PassengerSeatTile.h"

class ClearSeat final : public IConsumable {
 public:
  explicit ClearSeat(ISignalBus& signalBus) : signalBus_(signalBus) {}

  bool Apply(IMapTile* tile) override {
    if (!dynamic_cast<PassengerSeatTile*>(tile) || tile->IsEmpty()) return false;
    tile->ActiveEntity()->Unload();
    tile->RemoveEntity();
    signalBus_.Fire(MetaGameSignals::RefreshMap{});
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::CLEAR_SEAT; }
  int Duration() const override { return -1; }

 private:
  ISignalBus& signalBus_;
};
