/*
 * Turns a released drag into two cells and the entities on them. Begin gathers these for the
 * receiver, which moves or exchanges the entities and then calls CountedMove, so the count and the
 * history change only after the board has.
 */
#include "board/input/DropRules.h"

#include "engine/scene/SceneObject.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/grid/IPassengerGridEntity.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

namespace DropRules {
namespace {

// Null both for a cell without a tile and for a tile without an active entity.
IGridEntity* EntityOn(const IMap& map, CellPosition cell) {
  const IMapTile* tile = map.GetGridField(cell);
  return tile ? tile->ActiveEntity() : nullptr;
}

}  // namespace

CellPosition CellOf(engine::Vector3 localPosition) { return ToCell(GridMath::WorldToGridPosition(localPosition)); }

Drop Begin(const DragObject& drag, const engine::SceneObject& receiver, const IMap& map) {
  // Moving the view first does not disturb the origin, which comes from the position saved at
  // pick-up.
  if (drag.ViewObject) drag.ViewObject->SetPosition(receiver.Position());
  Drop drop;
  drop.origin = CellOf(drag.LocalStartPostion);
  drop.target = CellOf(receiver.LocalPosition());
  drop.A = EntityOn(map, drop.origin);
  drop.B = EntityOn(map, drop.target);
  return drop;
}

bool IsKeyCharacter(const IGridEntity* entity) { return IsKeyCharacterPassenger(entity); }

bool CountedMove(IGameModel& gameModel, ISwapHistory& swapHistory, const Drop& drop) {
  gameModel.Swap();
  swapHistory.RegisterMove(drop.origin, drop.target);
  return true;
}

}  // namespace DropRules
