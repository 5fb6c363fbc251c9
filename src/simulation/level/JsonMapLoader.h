// JsonMapLoader: level text -> MapConfig -> MapBuilder -> map.
#pragma once

#include "signals/ISignalBus.h"
#include "simulation/blockers/IMapTileModifierFactory.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/IPassengerFactory.h"

// Holds no state of its own between loads, so one loader can serve any number of levels.
class JsonMapLoader final : public IMapLoader {
 public:
  JsonMapLoader(IPassengerFactory& passengerFactory, ISignalBus& signalBus, IMapTileModifierFactory& modifierFactory)
      : passengerFactory_(passengerFactory), signalBus_(signalBus), modifierFactory_(modifierFactory) {}

  std::unique_ptr<IMap> LoadFromJson(const std::string& text) override;

 private:
  // Borrowed, not owned: these three have to outlive the loader, which hands them to the builder
  // on each load.
  IPassengerFactory& passengerFactory_;
  ISignalBus& signalBus_;
  IMapTileModifierFactory& modifierFactory_;
};
