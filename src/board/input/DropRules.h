// DropRules: the steps DraggableObject and DropContainer share when a
// dragged passenger is released over them.
#pragma once

#include "board/input/DragObject.h"
#include "simulation/grid/CellPosition.h"

class IGameModel;
class IGridEntity;
class IMap;
class ISwapHistory;

namespace DropRules {

struct Drop {
  CellPosition origin;       // the cell the drag started on
  CellPosition target;       // the cell of the receiving view
  IGridEntity* A = nullptr;  // entity on the origin cell
  IGridEntity* B = nullptr;  // entity on the target cell
};

// The cell under a local board position.
CellPosition CellOf(engine::Vector3 localPosition);
// Moves the dragged view onto the receiver and reads both cells off the map.
Drop Begin(const DragObject& drag, const engine::SceneObject& receiver, const IMap& map);
bool IsKeyCharacter(const IGridEntity* entity);
// Counts one used swap and remembers it for undo; the board changed.
bool CountedMove(IGameModel& gameModel, ISwapHistory& swapHistory, const Drop& drop);

}  // namespace DropRules
