/*
 * Takes a deboarded passenger off the map and reports it.
 */
#include "simulation/passengers/states/EntityFinalState.h"

#include "signals/CoreGameSignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"

void EntityFinalState::Enter(IGridEntity& entity) {
  IMap* map = gameModel_.ActiveMap();
  IMapTile* tile = map ? map->GetGridField(entity.GridPosition()) : nullptr;
  // Signals can enter this state again; the tile no longer holds the passenger then, so the report
  // is not repeated.
  if (!tile || tile->ActiveEntity() != &entity) return;
  tile->RemoveEntity();
  signalBus_.Fire(CoreGameSignals::EntityDeboarded(&entity));
}
