// GameModel: holds the level in play. Builds the map on MapSelected (a
// faulty level is logged and the previous map stays active), counts swaps
// (a closed door costs one), publishes the open exits after door changes,
// counts turns and ends the run: in the tick that counts the last turn, or
// in the first tick after the last key character on the grid has left.
// The end is decided before the entities act in that tick.
#pragma once

#include <memory>

#include "engine/routines/IRoutineRunner.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/model/IGameModel.h"

class GameModel final : public IGameModel {
 public:
  static constexpr double EvaluationDelaySeconds = 2.0;

  GameModel(ISignalBus& signalBus, IMapLoader& mapLoader, engine::IRoutineRunner& routineRunner);
  ~GameModel() override;
  GameModel(const GameModel&) = delete;
  GameModel& operator=(const GameModel&) = delete;

  IMap* ActiveMap() const override { return activeMap_.get(); }
  int Level() const override { return level_; }
  void Swap() override;
  void UndoSwap() override;

  bool Triggered() const { return triggered_; }

 private:
  void OnMapSelected(const MetaGameSignals::MapSelected& signal);
  void OnSimulationTick();
  void OnDoorStateChange(const CoreGameSignals::DoorStateChange& signal);
  void OnEntityDeboarded(const CoreGameSignals::EntityDeboarded& signal);
  engine::Routine RequestEvaluation();

  ISignalBus& signalBus_;
  IMapLoader& mapLoader_;
  engine::IRoutineRunner& routineRunner_;
  std::unique_ptr<IMap> activeMap_;
  int level_ = 0;
  bool triggered_ = false;
  engine::RoutineHandle evaluationRequest_;
};
