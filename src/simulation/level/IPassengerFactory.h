#pragma once

#include <memory>
#include <string>

#include "simulation/grid/IGridEntity.h"

class IPassengerFactory {
 public:
  virtual ~IPassengerFactory() = default;
  // A new passenger holding the given values object itself (not a copy).
  virtual std::unique_ptr<IGridEntity> CreatePassenger(const std::string& assetId,
                                                       std::shared_ptr<PassengerBalanceValues> values) = 0;
};
