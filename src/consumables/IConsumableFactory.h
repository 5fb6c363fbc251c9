// IConsumableFactory: makes the booster object of a kind.
#pragma once

#include <memory>

#include "consumables/IConsumable.h"

class IConsumableFactory {
 public:
  virtual ~IConsumableFactory() = default;
  // None for a kind without a booster (EMPTY included).
  virtual std::unique_ptr<IConsumable> CreateInstance(ConsumableType type) = 0;
};
