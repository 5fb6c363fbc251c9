// ClearSeat: empties an occupied seat; its entity takes no further part (also
// not in a simulation under way).
#pragma once

#include "consumables/IConsumable.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/PassengerSeatTile.h"

// Apply unloads the entity, takes it off the tile, ends its ticking and then asks for a map
// refresh, so the refresh sees the seat already empty.
class ClearSeat final : public IConsumable {
 public:
  ClearSeat(ISignalBus& signalBus, IGridEntityTickManager& tickManager)
      : signalBus_(signalBus), tickManager_(tickManager) {}

  bool Apply(IMapTile* tile) override {
    // The cast also yields null for a null tile, so that is refused too.
    if (!dynamic_cast<PassengerSeatTile*>(tile) || tile->IsEmpty()) return false;
    // Taken before RemoveEntity, as Unregister still needs the entity afterwards.
    IGridEntity& entity = *tile->ActiveEntity();
    entity.Unload();
    tile->RemoveEntity();
    tickManager_.Unregister(entity);
    signalBus_.Fire(MetaGameSignals::RefreshMap{});
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::CLEAR_SEAT; }
  int Duration() const override { return -1; }

 private:
  ISignalBus& signalBus_;
  IGridEntityTickManager& tickManager_;
};
