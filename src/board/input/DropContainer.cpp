/*
 * Settles a drop on a cell, empty or taken. After DropRules::Begin has read both cells, the checks
 * run in order: swap budget, a passenger to move, free cell, exchange, and last the return to the
 * origin. A move counts only when target and origin differ.
 */
#include "board/input/DropContainer.h"

#include "board/input/DropRules.h"
#include "engine/di/Container.h"
#include "signals/ISignalBus.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

void DropContainer::Inject(engine::Container& container) {
  _gameModel = &container.Resolve<IGameModel>();
  _swapHistory = &container.Resolve<ISwapHistory>();
  signalBus = &container.Resolve<ISignalBus>();
}

bool DropContainer::DropObject(const DragObject& drag) {
  DropedObject = drag;
  IMap* map = _gameModel ? _gameModel->ActiveMap() : nullptr;
  if (!map) return false;
  const DropRules::Drop drop = DropRules::Begin(drag, Object(), *map);
  using DropRules::IsKeyCharacter;

  // With 3 of 3 swaps used, only a free move gets past this check.
  if (!_swapHistory->IsFreeMove(drop.origin, drop.target) && map->UsedSwaps() >= map->TotalSwaps()) {
    if (drop.A) drop.A->TeleportTo(drop.origin);
    return false;
  }
  if (!drop.A) return false;
  if (!drop.B && !IsKeyCharacter(drop.A)) {
    drop.A->TeleportTo(drop.target);
    if (drop.target == drop.origin) return false;
    return DropRules::CountedMove(*_gameModel, *_swapHistory, drop);
  }
  if (drop.B && !IsKeyCharacter(drop.A) && !IsKeyCharacter(drop.B)) {
    drop.B->SwapPosition(*drop.A);
    if (drop.target == drop.origin) return false;
    return DropRules::CountedMove(*_gameModel, *_swapHistory, drop);
  }
  // Reached only when the dragged passenger or the one on the target cell is a key character.
  drop.A->TeleportTo(drop.origin);
  return false;
}
