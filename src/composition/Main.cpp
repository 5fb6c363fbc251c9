#include "composition/Main.h"

#include <memory>

#include "flow/statemachine/GameStateTransition.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"

Main::Main(IGameStateMachine& gsm, engine::IRoutineRunner& routineRunner, IGameStateFactory& gameStateFactory)
    : _gsm(gsm), routineRunner(routineRunner), _gameStateFactory(gameStateFactory) {
  SetupGameStates();
}

void Main::SetupGameStates() {
  auto empty = _gameStateFactory.Create<EmptyState>();
  auto boot = _gameStateFactory.Create<BootState>();
  auto hub = _gameStateFactory.Create<HubState>();
  auto mapSelection = _gameStateFactory.Create<MapSelectionState>();
  auto swap = _gameStateFactory.Create<CoreGameSwapState>();
  auto simulation = _gameStateFactory.Create<CoreGameSimulationState>();
  auto evaluation = _gameStateFactory.Create<CoreGameEvaluationState>();

  for (const auto& state : {empty, boot, hub, mapSelection, swap, simulation, evaluation}) {
    _gsm.RegisterState(state);
  }
  _gsm.SetEntryState(*empty);

  auto connect = [this](IGameState& from, IGameState& to) {
    _gsm.ConnectState(from, to, std::make_unique<GameStateTransition>(from, to));
  };
  connect(*empty, *boot);
  connect(*boot, *hub);
  connect(*hub, *mapSelection);
  connect(*mapSelection, *swap);
  connect(*hub, *swap);
  connect(*swap, *simulation);
  connect(*swap, *hub);
  connect(*simulation, *evaluation);
  connect(*simulation, *hub);
  connect(*simulation, *swap);
  connect(*evaluation, *mapSelection);
  connect(*evaluation, *swap);
  connect(*swap, *mapSelection);
  connect(*simulation, *mapSelection);
  connect(*mapSelection, *hub);
}

void Main::Initialize() { routineRunner.StartRoutine(StartGame()); }

engine::Routine Main::StartGame() { co_await _gsm.GotoState(typeid(BootState)); }
