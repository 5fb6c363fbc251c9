#include "simulation/passengers/states/WaitToRaiseState.h"

#include "simulation/grid/IGridEntity.h"

bool WaitToRaiseState::SimulationTick(IGridEntity& entity) {
  ++_ticksActive;
  // Read every tick, so a booster applied before the run takes effect.
  const float standUp = entity.Values() ? entity.Values()->StandUpPriority : 0.0f;
  if (standUp < static_cast<float>(_ticksActive)) finished_ = true;
  return true;
}
