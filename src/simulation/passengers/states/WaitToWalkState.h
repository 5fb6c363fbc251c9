// WaitToWalkState: standing, one tick of pause before walking.
#pragma once

#include "simulation/passengers/IEntityState.h"

class WaitToWalkState final : public IEntityState {
 public:
  bool IsFinished() const override { return _ticksActive > 1; }
  bool SimulationTick(IGridEntity&) override {
    ++_ticksActive;
    return true;
  }
  void Enter(IGridEntity&) override {}

 private:
  int _ticksActive = 0;
};
