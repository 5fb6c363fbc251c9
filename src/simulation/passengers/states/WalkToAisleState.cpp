/*
 * Steps a passenger along its route until it stands on a gangway tile.
 */
#include "simulation/passengers/states/WalkToAisleState.h"

#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "simulation/paths/INavigationPath.h"

bool WalkToAisleState::SimulationTick(IGridEntity& entity) {
  INavigationPath* path = entity.ActivePath();
  // Having no route is not a block; the passenger waits until a signal makes Enter look again.
  if (!path) return true;
  if (!path->HasNextPathPoint() && !HasActiveTarget()) {
    Finish();
    return true;
  }
  IMap* map = GameModel().ActiveMap();
  // Tested before the step, so a passenger already on the aisle finishes without moving.
  if (map && dynamic_cast<GangwayMapTile*>(map->GetGridField(entity.GridPosition()))) {
    Finish();
    return true;
  }
  return TryStep(entity) != StepResult::Blocked;
}
