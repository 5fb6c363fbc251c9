/*
 * Turns a state kind into a new state object owned by the caller, so counters and flags are not
 * shared between passengers.
 */
#include "simulation/passengers/EntityStateFactory.h"

#include "signals/ISignalBus.h"
#include "simulation/model/IGameModel.h"
#include "simulation/passengers/states/EntityFinalState.h"
#include "simulation/passengers/states/WaitToRaiseState.h"
#include "simulation/passengers/states/WaitToWalkState.h"
#include "simulation/passengers/states/WalkToAisleState.h"
#include "simulation/passengers/states/WalkToExitState.h"
#include "simulation/paths/IPathFinder.h"

std::unique_ptr<IEntityState> EntityStateFactory::Create(EntityStateKind kind) {
  switch (kind) {
    case EntityStateKind::WaitToRaise:
      return std::make_unique<WaitToRaiseState>();
    case EntityStateKind::WaitToWalk:
      return std::make_unique<WaitToWalkState>();
    case EntityStateKind::WalkToAisle:
      // The state keeps references to what is resolved here, so the model and the path finder must
      // outlive it.
      return std::make_unique<WalkToAisleState>(container_.Resolve<IGameModel>(), container_.Resolve<IPathFinder>());
    case EntityStateKind::WalkToExit:
      return std::make_unique<WalkToExitState>(container_.Resolve<IGameModel>(), container_.Resolve<IPathFinder>());
    case EntityStateKind::Final:
      return std::make_unique<EntityFinalState>(container_.Resolve<IGameModel>(), container_.Resolve<ISignalBus>());
  }
  // Reached only by a value outside the enumerators; a new kind needs its own case above or it
  // ends up here as null.
  return nullptr;
}
