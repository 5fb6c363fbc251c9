/*
 * Turns a level run into an ordered list of player actions, each stamped with the simulation tick
 * at which it happened. Entering swap mode starts a new list with ticks_ at -1, meaning the
 * simulation has not begun. Simulation mode followed by its timer sets the count to 0, and every
 * tick then raises it. A swap made beforehand thus carries -1, and a door pressed after three
 * ticks carries 3.
 */
#include "services/LevelRunRecorder.h"

#include <cmath>

#include "signals/GameFlowSignals.h"
#include "simulation/grid/IMapTile.h"

LevelRunRecorder::LevelRunRecorder(ISignalBus& signalBus) : signalBus_(signalBus) {
  signalBus_.Subscribe<GameFlowSignals::StartSwapMode>(this, &LevelRunRecorder::OnStartSwapMode);
  signalBus_.Subscribe<GameFlowSignals::StartSimulationMode>(this, &LevelRunRecorder::OnStartSimulationMode);
  signalBus_.Subscribe<CoreGameSignals::StartSimulationTimer>(this, &LevelRunRecorder::OnStartSimulationTimer);
  signalBus_.Subscribe<CoreGameSignals::SimulationTick>(this, &LevelRunRecorder::OnSimulationTick);
  signalBus_.Subscribe<CoreGameSignals::SwapRegistered>(this, &LevelRunRecorder::OnSwapRegistered);
  signalBus_.Subscribe<CoreGameSignals::SwapUndone>(this, &LevelRunRecorder::OnSwapUndone);
  signalBus_.Subscribe<CoreGameSignals::ToggleDoor>(this, &LevelRunRecorder::OnToggleDoor);
  signalBus_.Subscribe<CoreGameSignals::ConsumableItemApplied>(this, &LevelRunRecorder::OnConsumableItemApplied);
}

LevelRunRecorder::~LevelRunRecorder() {
  signalBus_.TryUnsubscribe<GameFlowSignals::StartSwapMode>(this, &LevelRunRecorder::OnStartSwapMode);
  signalBus_.TryUnsubscribe<GameFlowSignals::StartSimulationMode>(this, &LevelRunRecorder::OnStartSimulationMode);
  signalBus_.TryUnsubscribe<CoreGameSignals::StartSimulationTimer>(this, &LevelRunRecorder::OnStartSimulationTimer);
  signalBus_.TryUnsubscribe<CoreGameSignals::SimulationTick>(this, &LevelRunRecorder::OnSimulationTick);
  signalBus_.TryUnsubscribe<CoreGameSignals::SwapRegistered>(this, &LevelRunRecorder::OnSwapRegistered);
  signalBus_.TryUnsubscribe<CoreGameSignals::SwapUndone>(this, &LevelRunRecorder::OnSwapUndone);
  signalBus_.TryUnsubscribe<CoreGameSignals::ToggleDoor>(this, &LevelRunRecorder::OnToggleDoor);
  signalBus_.TryUnsubscribe<CoreGameSignals::ConsumableItemApplied>(this, &LevelRunRecorder::OnConsumableItemApplied);
}

void LevelRunRecorder::OnStartSwapMode() {
  actions_.clear();
  ticks_ = -1;
  starting_ = false;
}

// Arms the start only if no count is running, so entering this mode again during a run does not
// reset the ticks.
void LevelRunRecorder::OnStartSimulationMode() { starting_ = ticks_ < 0; }

void LevelRunRecorder::OnStartSimulationTimer() {
  // Only the first timer start after arming counts; later ones in the same run are ignored and the
  // count goes on.
  if (!starting_) return;
  starting_ = false;
  ticks_ = 0;
}

void LevelRunRecorder::OnSimulationTick() {
  // Ticks that arrive before the run has started are not counted, which keeps -1 as the mark for
  // that phase.
  if (ticks_ >= 0) ++ticks_;
}

void LevelRunRecorder::OnSwapRegistered(const CoreGameSignals::SwapRegistered& signal) {
  actions_.push_back(LevelRunAction::Swap(signal.FromX, signal.FromY, signal.ToX, signal.ToY, ticks_));
}

// An undo is added as an action of its own; the swap it takes back stays in the list, so the full
// order is kept.
void LevelRunRecorder::OnSwapUndone() { actions_.push_back(LevelRunAction::Undo(ticks_)); }

void LevelRunRecorder::OnToggleDoor(const CoreGameSignals::ToggleDoor& signal) {
  actions_.push_back(LevelRunAction::DoorPress(static_cast<int>(signal.Door), ticks_));
}

void LevelRunRecorder::OnConsumableItemApplied(const CoreGameSignals::ConsumableItemApplied& signal) {
  // Without a target there is no cell to store, so the booster is left out of the list.
  if (!signal.Target) return;
  const engine::Vector2 cell = signal.Target->GridPosition();
  // Grid positions are floating point, so they are rounded, not cut off: 2.9999 becomes cell 3,
  // where a plain cast would give 2.
  actions_.push_back(LevelRunAction::BoosterOn(static_cast<int>(signal.Type), static_cast<int>(std::lround(cell.x)),
                                               static_cast<int>(std::lround(cell.y)), ticks_));
}
