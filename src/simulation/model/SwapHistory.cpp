/*
 * Keeps swaps on a stack and reverses the newest on request. RegisterMove records a swap that has
 * already happened; Undo moves the entities back and lowers the map's swap count.
 */
#include "simulation/model/SwapHistory.h"

#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "signals/UISignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"

SwapHistory::SwapHistory(IGameModel& gameModel, ISignalBus& signalBus) : gameModel_(gameModel), signalBus_(signalBus) {
  signalBus_.Subscribe<GameFlowSignals::StartSwapMode>(this, &SwapHistory::OnStartSwapMode);
}

SwapHistory::~SwapHistory() {
  signalBus_.TryUnsubscribe<GameFlowSignals::StartSwapMode>(this, &SwapHistory::OnStartSwapMode);
}

void SwapHistory::RegisterMove(CellPosition origin, CellPosition target) {
  if (origin == target) return;
  // Stored before the signals, so a listener that asks CanUndo already sees this move.
  _history.push_back({origin, target});
  signalBus_.Fire(CoreGameSignals::UsedSwapChanged{});
  signalBus_.Fire(CoreGameSignals::SwapRegistered(origin.x, origin.y, target.x, target.y));
}

void SwapHistory::Undo(bool force) {
  if (_history.empty() || (undoCount_ >= maxUndos && !force)) return;
  const Swap last = _history.back();
  _history.pop_back();
  IMap* map = gameModel_.ActiveMap();
  if (map) {
    IMapTile* target = map->GetGridField(last.Target);
    IMapTile* origin = map->GetGridField(last.Origin);
    if (target && target->ActiveEntity()) {
      IGridEntity& moved = *target->ActiveEntity();
      // The moved entity now stands on Target. If Origin is empty it simply returns there;
      // otherwise the two entities change places again.
      if (!origin || origin->IsEmpty()) {
        moved.TeleportTo(last.Origin);
      } else {
        moved.SwapPosition(*origin->ActiveEntity());
      }
    }
    // The count drops even when no entity was found to move back.
    map->SetUsedSwaps(map->UsedSwaps() - 1);
  }
  // A forced undo leaves the allowance as it is and does not fire UsedSwapChanged.
  if (!force) {
    ++undoCount_;
    signalBus_.Fire(CoreGameSignals::UsedSwapChanged{});
  }
  signalBus_.Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::UNDO_MOVE));
  signalBus_.Fire(CoreGameSignals::SwapUndone{});
}

void SwapHistory::OnStartSwapMode() {
  _history.clear();
  undoCount_ = 0;
}
