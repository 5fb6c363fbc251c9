// WaitToRaiseState: seated until the call count exceeds StandUpPriority.
#pragma once

#include "simulation/passengers/IEntityState.h"

class WaitToRaiseState final : public IEntityState {
 public:
  bool IsFinished() const override { return finished_; }
  bool SimulationTick(IGridEntity& entity) override;
  void Enter(IGridEntity&) override {}

 private:
  int _ticksActive = 0;
  bool finished_ = false;
};
