// SwapHistory: the swaps of the current swap phase, for one undo per phase
// (the tutorial may force more). Emptied when a swap phase starts.
#pragma once

#include <vector>

#include "signals/ISignalBus.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

class SwapHistory final : public ISwapHistory {
 public:
  struct Swap {
    CellPosition Origin;
    CellPosition Target;
  };
  static constexpr int maxUndos = 1;

  SwapHistory(IGameModel& gameModel, ISignalBus& signalBus);
  ~SwapHistory() override;
  SwapHistory(const SwapHistory&) = delete;
  SwapHistory& operator=(const SwapHistory&) = delete;

  bool IsFreeMove(CellPosition, CellPosition) const override { return false; }
  void RegisterMove(CellPosition origin, CellPosition target) override;
  int UndoCount() const override { return maxUndos - undoCount_; }
  void Undo(bool force) override;
  bool CanUndo() const override { return !_history.empty() && undoCount_ == 0; }

 private:
  void OnStartSwapMode();

  std::vector<Swap> _history;
  int undoCount_ = 0;
  IGameModel& gameModel_;
  ISignalBus& signalBus_;
};
