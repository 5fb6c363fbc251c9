// EntityFinalState: the passenger has left the aircraft. Entering takes it
// off its tile and reports it once; the state never finishes.
#pragma once

#include "signals/ISignalBus.h"
#include "simulation/passengers/IEntityState.h"

class IGameModel;

class EntityFinalState final : public IEntityState {
 public:
  EntityFinalState(IGameModel& gameModel, ISignalBus& signalBus) : gameModel_(gameModel), signalBus_(signalBus) {}

  bool IsFinished() const override { return false; }
  bool SimulationTick(IGridEntity&) override { return true; }
  void Enter(IGridEntity& entity) override;

 private:
  IGameModel& gameModel_;
  ISignalBus& signalBus_;
};
