#pragma once

#include "simulation/grid/CellPosition.h"

class ISwapHistory {
 public:
  virtual ~ISwapHistory() = default;
  // Always false: no move is free.
  virtual bool IsFreeMove(CellPosition origin, CellPosition target) const = 0;
  // Remembers a swap for undo; equal cells are ignored. Does not count it.
  virtual void RegisterMove(CellPosition origin, CellPosition target) = 0;
  // Undos left in this swap phase.
  virtual int UndoCount() const = 0;
  // Takes back the last swap; force ignores the once-per-phase limit and is
  // not counted.
  virtual void Undo(bool force) = 0;
  virtual bool CanUndo() const = 0;
};
