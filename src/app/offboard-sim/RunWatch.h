// RunWatch: what `play` tells of the runs of a session: the grade of each
// run, printed as `offboard-sim run` prints it the moment the game model asks
// for the evaluation, and whether a run is under way (its simulation was
// asked for and it has not ended yet).
#pragma once

#include <ostream>

#include "engine/util/ScopedConnection.h"

class IGameModel;
class ISignalBus;

class RunWatch final {
 public:
  // Subscribes after the game's own handlers: a tick is counted once the
  // game model and the entities have taken it.
  RunWatch(ISignalBus& signalBus, IGameModel& gameModel, std::ostream& out);

  bool RunUnderWay() const { return underWay_; }
  int RunsEnded() const { return runsEnded_; }

 private:
  void OnRunEnded();

  IGameModel& gameModel_;
  std::ostream& out_;
  bool underWay_ = false;
  int ticks_ = 0;
  int runsEnded_ = 0;
  engine::ScopedConnection swapStarted_;
  engine::ScopedConnection simulationStarted_;
  engine::ScopedConnection ticked_;
  engine::ScopedConnection evaluationAsked_;
};
