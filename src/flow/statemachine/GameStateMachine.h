// GameStateMachine: the registered game states, the allowed transitions and
// the active state. A GameFlowSignals.GotoState starts GotoState on the
// routine runner. ActiveState changes only after the target's Enter finished.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "engine/routines/IRoutineRunner.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/interfaces/IGameStateMachine.h"

class GameStateMachine final : public IGameStateMachine {
 public:
  GameStateMachine(engine::IRoutineRunner& routineRunner, ISignalBus& signalBus);
  ~GameStateMachine() override;

  IGameState* ActiveState() const override { return activeState_; }
  engine::Routine GotoState(std::type_index targetType) override;
  void RegisterState(std::shared_ptr<IGameState> state) override;
  void ConnectState(IGameState& source, IGameState& target, std::unique_ptr<IGameStateTransition> transition) override;
  void SetEntryState(IGameState& state) override;
  engine::Routine Reset() override;

 private:
  void OnGotoState(const GameFlowSignals::GotoState& signal);

  engine::IRoutineRunner& routineRunner;
  ISignalBus& signalBus;
  std::map<std::type_index, std::shared_ptr<IGameState>> _registeredStates;
  std::map<std::type_index, std::map<std::type_index, std::unique_ptr<IGameStateTransition>>> _stateConnections;
  IGameState* _storedEntryState = nullptr;
  IGameState* activeState_ = nullptr;
};
