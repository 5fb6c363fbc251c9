// DefaultPassengerStateMachine: the chain every passenger runs through,
// WaitToRaise, WaitToWalk, WalkToAisle, WalkToExit, Final; never backwards.
#pragma once

#include <deque>

#include "simulation/passengers/IEntityStateFactory.h"
#include "simulation/passengers/IStateMachineDefinition.h"

class DefaultPassengerStateMachine final : public IStateMachineDefinition {
 public:
  explicit DefaultPassengerStateMachine(IEntityStateFactory& factory);
  std::unique_ptr<IEntityState> GetNextState() override;

 private:
  std::deque<std::unique_ptr<IEntityState>> states_;
};
