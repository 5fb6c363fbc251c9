// Main: the start-up object. Builds the game state graph in its constructor
// and, when initialised, moves the game into BootState.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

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

  // The one state of that type SetupGameStates made (a host that starts the
  // game elsewhere connects its own entry to it); std::out_of_range for a
  // type the factory does not make.
  IGameState& State(std::type_index type) const { return *states_.at(type); }
  template <class S>
  IGameState& State() const {
    return State(typeid(S));
  }

 private:
  IGameStateMachine& _gsm;
  engine::IRoutineRunner& routineRunner;
  IGameStateFactory& _gameStateFactory;
  std::map<std::type_index, std::shared_ptr<IGameState>> states_;
};
