#pragma once

#include <memory>

#include "simulation/passengers/IEntityState.h"

class IStateMachineDefinition {
 public:
  virtual ~IStateMachineDefinition() = default;
  // The next state of the chain; none (null) once the chain is used up.
  virtual std::unique_ptr<IEntityState> GetNextState() = 0;
};
