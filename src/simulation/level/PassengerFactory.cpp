/*
 * Creates passengers from an asset id and a values object, taking the other parts from the
 * container: Make for the state chain, Resolve for the bus and model they share.
 */
#include "simulation/level/PassengerFactory.h"

#include "signals/ISignalBus.h"
#include "simulation/model/IGameModel.h"
#include "simulation/passengers/PassengerGridEntity.h"

std::unique_ptr<IGridEntity> PassengerFactory::CreatePassenger(const std::string& assetId,
                                                               std::shared_ptr<PassengerBalanceValues> values) {
  return std::make_unique<PassengerGridEntity>(assetId, std::move(values), container_.Make<IStateMachineDefinition>(),
                                               container_.Resolve<ISignalBus>(), container_.Resolve<IGameModel>());
}
