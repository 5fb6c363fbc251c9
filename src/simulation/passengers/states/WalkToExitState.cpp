/*
 * Walks the route to its end, starting with a full movement delay.
 */
#include "simulation/passengers/states/WalkToExitState.h"

#include "simulation/grid/IGridEntity.h"
#include "simulation/paths/INavigationPath.h"

void WalkToExitState::Enter(IGridEntity& entity) {
  WalkingState::Enter(entity);
  // The base Enter leaves the delay alone. With MovementDelay 2, the next two ticks wait and the
  // third tries a step.
  SetDelay(entity.Values() ? entity.Values()->MovementDelay : 0);
}

bool WalkToExitState::SimulationTick(IGridEntity& entity) {
  INavigationPath* path = entity.ActivePath();
  if (!path) return true;
  if (!path->HasNextPathPoint() && !HasActiveTarget()) {
    Finish();
    return true;
  }
  const StepResult result = TryStep(entity);
  // Ends the state in the tick of the last step, so the exit cell is freed in that tick.
  if (result == StepResult::Stepped && !entity.ActivePath()->HasNextPathPoint()) Finish();
  return result != StepResult::Blocked;
}
