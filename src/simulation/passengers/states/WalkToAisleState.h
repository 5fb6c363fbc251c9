// WalkToAisleState: from the seat sideways to the aisle; finished once the
// passenger stands on an aisle cell.
#pragma once

#include "simulation/passengers/states/WalkingState.h"

class WalkToAisleState final : public WalkingState {
 public:
  using WalkingState::WalkingState;
  bool SimulationTick(IGridEntity& entity) override;
};
