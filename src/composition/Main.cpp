#include "composition/Main.h"

#include <map>
#include <memory>
#include <typeindex>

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
  std::map<std::type_index, std::shared_ptr<IGameState>> states;
  for (std::type_index type : _gameStateFactory.StateTypes()) {
    states[type] = _gameStateFactory.Create(type);
    _gsm.RegisterState(states[type]);
  }
  auto state = [&states](std::type_index type) -> IGameState& { return *states.at(type); };
  auto& empty = state(typeid(EmptyState));
  auto& boot = state(typeid(BootState));
  auto& hub = state(typeid(HubState));
  auto& mapSelection = state(typeid(MapSelectionState));
  auto& swap = state(typeid(CoreGameSwapState));
  auto& simulation = state(typeid(CoreGameSimulationState));
  auto& evaluation = state(typeid(CoreGameEvaluationState));
  _gsm.SetEntryState(empty);

  auto connect = [this](IGameState& from, IGameState& to) {
    _gsm.ConnectState(from, to, std::make_unique<GameStateTransition>(from, to));
  };
  connect(empty, boot);
  connect(boot, hub);
  connect(hub, mapSelection);
  connect(mapSelection, swap);
  connect(hub, swap);
  connect(swap, simulation);
  connect(swap, hub);
  connect(simulation, evaluation);
  connect(simulation, hub);
  connect(simulation, swap);
  connect(evaluation, mapSelection);
  connect(evaluation, swap);
  connect(swap, mapSelection);
  connect(simulation, mapSelection);
  connect(mapSelection, hub);
}

void Main::Initialize() { routineRunner.StartRoutine(StartGame()); }

engine::Routine Main::StartGame() { co_await _gsm.GotoState(typeid(BootState)); }
