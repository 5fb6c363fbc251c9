// WalkToExitState: along the aisle to the exit; entering also restarts the
// delay, so the walking rhythm carries on unchanged into the aisle.
#pragma once

#include "simulation/passengers/states/WalkingState.h"

class WalkToExitState final : public WalkingState {
 public:
  using WalkingState::WalkingState;
  void Enter(IGridEntity& entity) override;
  bool SimulationTick(IGridEntity& entity) override;
};
