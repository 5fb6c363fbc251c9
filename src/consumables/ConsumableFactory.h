// ConsumableFactory: the booster object of every kind that has one, with the
// services that kind needs. The passenger-placing kinds (100 to 133) have no
// booster yet and give none.
#pragma once

#include "consumables/IConsumableFactory.h"

class IGameModel;
class ISignalBus;

class ConsumableFactory final : public IConsumableFactory {
 public:
  ConsumableFactory(ISignalBus& signalBus, IGameModel& gameModel);

  std::unique_ptr<IConsumable> CreateInstance(ConsumableType type) override;

 private:
  ISignalBus& signalBus_;
  IGameModel& gameModel_;
};
