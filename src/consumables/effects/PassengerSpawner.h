// PassengerSpawner: the passenger-placing tools (kinds 100 to 133). Puts a
// new ordinary passenger of the kind on any tile, in place of whatever stood
// there, with the kind's authored values. A passenger placed while the
// simulation runs is not registered with the tick manager and does not act.
#pragma once

#include <string>

#include "consumables/IConsumable.h"

class ICharacterDefinitionSource;
class IGameModel;
class IGridEntityTickManager;
class IPassengerFactory;
class ISignalBus;

class PassengerSpawner final : public IConsumable {
 public:
  PassengerSpawner(ConsumableType type, IPassengerFactory& passengerFactory,
                   const ICharacterDefinitionSource& characterDefinitions, IGameModel& gameModel, ISignalBus& signalBus,
                   IGridEntityTickManager& tickManager);

  // The kind's name ("FastPassenger2"), empty for a kind that places none.
  static std::string KindName(ConsumableType type);

  bool Apply(IMapTile* tile) override;
  ConsumableType Type() const override { return type_; }
  int Duration() const override { return -1; }

 private:
  ConsumableType type_;
  IPassengerFactory& passengerFactory_;
  const ICharacterDefinitionSource& characterDefinitions_;
  IGameModel& gameModel_;
  ISignalBus& signalBus_;
  IGridEntityTickManager& tickManager_;
};
