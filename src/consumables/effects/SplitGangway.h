// SplitGangway: moves the aisle's split (where the arrows of the board turn)
// to an aisle cell. The path costs set when the map was built stay.
#pragma once

#include "consumables/IConsumable.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

class SplitGangway final : public IConsumable {
 public:
  SplitGangway(IGameModel& gameModel, ISignalBus& signalBus) : gameModel_(gameModel), signalBus_(signalBus) {}

  bool Apply(IMapTile* tile) override {
    IMap* map = gameModel_.ActiveMap();
    if (!map || !dynamic_cast<GangwayMapTile*>(tile)) return false;
    map->SetSplitPos(ToCell(tile->GridPosition()));
    signalBus_.Fire(MetaGameSignals::RefreshMap{});
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::SPLIT_GANGWAY; }
  int Duration() const override { return -1; }

 private:
  IGameModel& gameModel_;
  ISignalBus& signalBus_;
};
