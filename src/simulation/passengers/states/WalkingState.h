// WalkingState: what the two walking states share. Entering looks up the
// route to the closest open exit; a tick counts the delay down and takes one
// step when it runs out, reporting a block when the next cell is taken.
#pragma once

#include "engine/math/Vector.h"
#include "simulation/passengers/IEntityState.h"

class IGameModel;
class IPathFinder;

class WalkingState : public IEntityState {
 public:
  WalkingState(IGameModel& gameModel, IPathFinder& pathFinder) : gameModel_(gameModel), pathFinder_(pathFinder) {}

  bool IsFinished() const override { return finished_; }
  void Enter(IGridEntity& entity) override;

 protected:
  enum class StepResult { Waiting, Blocked, Stepped };

  // Steps 4 to 8 of a walking tick: delay, target, block test, step.
  StepResult TryStep(IGridEntity& entity);
  bool HasActiveTarget() const { return _hasActiveTarget; }
  IGameModel& GameModel() const { return gameModel_; }
  void Finish() { finished_ = true; }
  void SetDelay(int delay) { _tickDelay = delay; }

 private:
  IGameModel& gameModel_;
  IPathFinder& pathFinder_;
  engine::Vector2 _activeTarget;
  bool _hasActiveTarget = false;
  int _tickDelay = 0;  // not reset by Enter
  bool finished_ = false;
};
