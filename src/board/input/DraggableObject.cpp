/*
 * Settles a drop of one passenger on another. DropRules::Begin snaps the dragged view onto this
 * one and reads both cells from the map; then the swap budget, or a free move in the history,
 * decides whether the two may change places.
 */
#include "board/input/DraggableObject.h"

#include "board/input/DropRules.h"
#include "engine/di/Container.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

void DraggableObject::Inject(engine::Container& container) {
  _gameModel = &container.Resolve<IGameModel>();
  _swapHistory = &container.Resolve<ISwapHistory>();
  signalBus = &container.Resolve<ISignalBus>();
}

bool DraggableObject::DropObject(const DragObject& drag) {
  DropedObject = drag;
  IMap* map = _gameModel ? _gameModel->ActiveMap() : nullptr;
  if (!map) return false;
  const DropRules::Drop drop = DropRules::Begin(drag, Object(), *map);
  using DropRules::IsKeyCharacter;

  // A free move passes even with the budget spent: at 5 of 5 swaps used, only IsFreeMove can open
  // this branch.
  if (_swapHistory->IsFreeMove(drop.origin, drop.target) || map->UsedSwaps() < map->TotalSwaps()) {
    if (drop.A && drop.B && !IsKeyCharacter(drop.A) && !IsKeyCharacter(drop.B)) {
      drop.B->SwapPosition(*drop.A);
      if (drop.target != drop.origin) return DropRules::CountedMove(*_gameModel, *_swapHistory, drop);
      _swapHistory->RegisterMove(drop.origin, drop.target);
      return false;
    }
    if (IsKeyCharacter(drop.B)) {
      signalBus->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::CHARACTER_SWIPE_FAILED));
    }
    // Begin has already moved the view, so a refused passenger has to be sent to its own origin
    // cell.
    if (drop.A) drop.A->TeleportTo(drop.origin);
    return false;
  }
  if (drop.A) drop.A->TeleportTo(drop.origin);
  return false;
}
