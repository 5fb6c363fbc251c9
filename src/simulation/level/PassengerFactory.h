// PassengerFactory: a PassengerGridEntity with a fresh state chain of its
// own, the shared signal bus and the game model, all taken from the
// container at the moment of creation.
#pragma once

#include "engine/di/Container.h"
#include "simulation/level/IPassengerFactory.h"

class PassengerFactory final : public IPassengerFactory {
 public:
  explicit PassengerFactory(engine::Container& container) : container_(container) {}
  std::unique_ptr<IGridEntity> CreatePassenger(const std::string& assetId,
                                               std::shared_ptr<PassengerBalanceValues> values) override;

 private:
  engine::Container& container_;
};
