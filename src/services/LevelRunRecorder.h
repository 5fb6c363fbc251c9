// LevelRunRecorder: what the player does in a level run, in the order done,
// as the backend replays it: the drags, undos, door presses and boosters of
// the swap phase, then the door presses and boosters of the simulation phase,
// each with the number of simulation ticks delivered since the simulation's
// clock first started (a pause does not restart the count). A run begins
// with its swap phase (a replay too); the record is read when the run is
// evaluated.
#pragma once

#include <vector>

#include "backend/BackendRequests.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"

class LevelRunRecorder final {
 public:
  explicit LevelRunRecorder(ISignalBus& signalBus);
  ~LevelRunRecorder();
  LevelRunRecorder(const LevelRunRecorder&) = delete;
  LevelRunRecorder& operator=(const LevelRunRecorder&) = delete;

  const std::vector<LevelRunAction>& Actions() const { return actions_; }

 private:
  void OnStartSwapMode();
  void OnStartSimulationMode();
  void OnStartSimulationTimer();
  void OnSimulationTick();
  void OnSwapRegistered(const CoreGameSignals::SwapRegistered& signal);
  void OnSwapUndone();
  void OnToggleDoor(const CoreGameSignals::ToggleDoor& signal);
  void OnConsumableItemApplied(const CoreGameSignals::ConsumableItemApplied& signal);

  ISignalBus& signalBus_;
  std::vector<LevelRunAction> actions_;
  int ticks_ = -1;  // -1 in the swap phase; else the simulation ticks delivered so far
  // From the start button to the clock's first start: still the swap phase's
  // model (nothing is registered to act yet), so what happens then counts there.
  bool starting_ = false;
};
