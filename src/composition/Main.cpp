/*
 * Makes the states the factory lists, registers them with the state machine and joins them by
 * one-way transitions, all during Main's construction. Initialize later starts a routine that asks
 * for BootState, so the graph is complete before that move is requested.
 */
#include "composition/Main.h"

#include "flow/statemachine/GameStateTransition.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"

// SetupGameStates uses the references and fills states_, so it runs in the body, once the members
// are initialised.
Main::Main(IGameStateMachine& gsm, engine::IRoutineRunner& routineRunner, IGameStateFactory& gameStateFactory)
    : _gsm(gsm), routineRunner(routineRunner), _gameStateFactory(gameStateFactory) {
  SetupGameStates();
}

void Main::SetupGameStates() {
  for (std::type_index type : _gameStateFactory.StateTypes()) {
    // The map keeps the same shared object the machine is given, so the transitions below join the
    // registered states and not copies.
    states_[type] = _gameStateFactory.Create(type);
    _gsm.RegisterState(states_[type]);
  }
  // These lookups need the loop above to have finished; a type the factory does not list makes the
  // constructor throw here.
  auto& empty = State<EmptyState>();
  auto& boot = State<BootState>();
  auto& hub = State<HubState>();
  auto& mapSelection = State<MapSelectionState>();
  auto& swap = State<CoreGameSwapState>();
  auto& simulation = State<CoreGameSimulationState>();
  auto& evaluation = State<CoreGameEvaluationState>();
  _gsm.SetEntryState(empty);

  // Each call opens one direction only, so hub to swap and swap to hub are separate lines.
  // Evaluation has no line to the hub: the way there leads through map selection or swap.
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
