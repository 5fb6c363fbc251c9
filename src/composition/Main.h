// Main: the start-up object. Builds the game state graph in its constructor
// and, when initialised, moves the game into BootState.
#pragma once

#include "engine/di/Container.h"
#include "engine/routines/IRoutineRunner.h"
#include "flow/statemachine/IGameStateFactory.h"
#include "signals/interfaces/IGameStateMachine.h"

class Main final : public engine::IInitializable {
 public:
  Main(IGameStateMachine& gsm, engine::IRoutineRunner& routineRunner, IGameStateFactory& gameStateFactory);

  void SetupGameStates();
  void Initialize() override;
  engine::Routine StartGame();

 private:
  IGameStateMachine& _gsm;
  engine::IRoutineRunner& routineRunner;
  IGameStateFactory& _gameStateFactory;
};
