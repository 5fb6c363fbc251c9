/*
 * Looks up the route on Enter and walks it in single steps, one target cell at a time.
 */
#include "simulation/passengers/states/WalkingState.h"

#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"
#include "simulation/paths/INavigationPath.h"
#include "simulation/paths/IPathFinder.h"

void WalkingState::Enter(IGridEntity& entity) {
  IMap* map = gameModel_.ActiveMap();
  std::unique_ptr<INavigationPath> path;
  if (map) path = pathFinder_.GetPathToClosestExit(ToVector(entity.GridPosition()), map->GetExits(false));
  // The old target belongs to the replaced route.
  _hasActiveTarget = false;
  entity.SetPath(std::move(path));
}

WalkingState::StepResult WalkingState::TryStep(IGridEntity& entity) {
  --_tickDelay;
  // A delay of 2 waits at 1 and 0 and tries a step at -1, so on every third tick.
  if (_tickDelay >= 0) return StepResult::Waiting;
  // Restarted before the block test, so a blocked passenger also waits the full delay before
  // trying again.
  _tickDelay = entity.Values() ? entity.Values()->MovementDelay : 0;
  if (!_hasActiveTarget) {
    // Taking the point removes it from the route, so the target is kept across blocked tries;
    // callers make sure a point is left.
    _activeTarget = entity.ActivePath()->GetNextPathPoint();
    _hasActiveTarget = true;
  }
  IMap* map = gameModel_.ActiveMap();
  IMapTile* target = map ? map->GetGridField(ToCell(_activeTarget)) : nullptr;
  if (!target || !target->IsEmpty()) return StepResult::Blocked;
  entity.MoveTo(ToCell(_activeTarget));
  _hasActiveTarget = false;
  return StepResult::Stepped;
}
