// ConsumableFactory: the booster object of every kind, with the services
// that kind needs; a value without a kind (EMPTY included) gives none.
#pragma once

#include "consumables/IConsumableFactory.h"

class ICharacterDefinitionSource;
class IGameModel;
class IGridEntityTickManager;
class IPassengerFactory;
class ISignalBus;

class ConsumableFactory final : public IConsumableFactory {
 public:
  // The tick manager lets the kinds that take an entity off the board end its
  // part in a simulation under way.
  ConsumableFactory(ISignalBus& signalBus, IGameModel& gameModel, IPassengerFactory& passengerFactory,
                    const ICharacterDefinitionSource& characterDefinitions, IGridEntityTickManager& tickManager);

  std::unique_ptr<IConsumable> CreateInstance(ConsumableType type) override;

 private:
  ISignalBus& signalBus_;
  IGameModel& gameModel_;
  IPassengerFactory& passengerFactory_;
  const ICharacterDefinitionSource& characterDefinitions_;
  IGridEntityTickManager& tickManager_;
};
