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

LevelRunAction LevelRunRecorder::Action(const char* kind) const {
  LevelRunAction action;
  action.Kind = kind;
  action.Tick = ticks_;
  return action;
}

void LevelRunRecorder::OnStartSwapMode() {
  actions_.clear();
  ticks_ = -1;
  starting_ = false;
}

void LevelRunRecorder::OnStartSimulationMode() { starting_ = ticks_ < 0; }

void LevelRunRecorder::OnStartSimulationTimer() {
  if (!starting_) return;
  starting_ = false;
  ticks_ = 0;
}

void LevelRunRecorder::OnSimulationTick() {
  if (ticks_ >= 0) ++ticks_;
}

void LevelRunRecorder::OnSwapRegistered(const CoreGameSignals::SwapRegistered& signal) {
  LevelRunAction action = Action("swap");
  action.FromX = signal.FromX;
  action.FromY = signal.FromY;
  action.ToX = signal.ToX;
  action.ToY = signal.ToY;
  actions_.push_back(action);
}

void LevelRunRecorder::OnSwapUndone() { actions_.push_back(Action("undo")); }

void LevelRunRecorder::OnToggleDoor(const CoreGameSignals::ToggleDoor& signal) {
  LevelRunAction action = Action("door");
  action.Door = static_cast<int>(signal.Door);
  actions_.push_back(action);
}

void LevelRunRecorder::OnConsumableItemApplied(const CoreGameSignals::ConsumableItemApplied& signal) {
  if (!signal.Target) return;
  LevelRunAction action = Action("booster");
  action.Booster = static_cast<int>(signal.Type);
  const engine::Vector2 cell = signal.Target->GridPosition();
  action.ToX = static_cast<int>(std::lround(cell.x));
  action.ToY = static_cast<int>(std::lround(cell.y));
  actions_.push_back(action);
}
