/*
 * Moves the game between states by running transitions as routines. A fired signal starts a
 * routine that waits a frame, looks up the target and its connection from the active state, runs
 * the transition and then switches. States and connections are keyed by concrete class, and must
 * be set up, with an entry state, before the first request is handled.
 */
#include "flow/statemachine/GameStateMachine.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/util/TypeName.h"
#include "flow/statemachine/GameStateExceptions.h"

GameStateMachine::GameStateMachine(engine::IRoutineRunner& routineRunner, ISignalBus& signalBus)
    : routineRunner(routineRunner), signalBus(signalBus) {
  signalBus.Subscribe<GameFlowSignals::GotoState>(this, &GameStateMachine::OnGotoState);
}

GameStateMachine::~GameStateMachine() {
  signalBus.TryUnsubscribe<GameFlowSignals::GotoState>(this, &GameStateMachine::OnGotoState);
}

void GameStateMachine::OnGotoState(const GameFlowSignals::GotoState& signal) {
  // The target type is passed by value, so the suspended routine does not depend on the signal.
  routineRunner.StartRoutine(GotoState(signal.TargetState));
}

engine::Routine GameStateMachine::GotoState(std::type_index targetType) {
  // Lets a transition that is finishing complete first, so a request fired
  // from inside an Enter sees the new state as active.
  co_await engine::NextFrame{};
  // Checked after the frame wait, so an unknown target throws inside the routine, not while the
  // signal is being delivered.
  auto registered = _registeredStates.find(targetType);
  if (registered == _registeredStates.end()) throw NotRegisteredException();

  // With no active state the key is void, which ConnectState can never add, so the request ends in
  // NoTransitionDefinedException.
  const std::type_index activeType =
      activeState_ ? std::type_index(typeid(*activeState_)) : std::type_index(typeid(void));
  auto connections = _stateConnections.find(activeType);
  if (connections == _stateConnections.end() || !connections->second.contains(targetType)) {
    throw NoTransitionDefinedException(engine::DemangledName(activeType), engine::DemangledName(targetType));
  }
  // Map iterators survive insertions, so both stay usable while this waits. If the transition
  // throws, the old state stays active.
  co_await connections->second.at(targetType)->Execute();
  activeState_ = registered->second.get();
  engine::Log::Info("Game state: " + engine::DemangledName(activeType) + " -> " + engine::DemangledName(targetType));
}

void GameStateMachine::RegisterState(std::shared_ptr<IGameState> state) {
  if (!state) return;
  // The first state of a class is kept; a later one of the same class is ignored.
  _registeredStates.try_emplace(typeid(*state), std::move(state));
}

void GameStateMachine::ConnectState(IGameState& source, IGameState& target,
                                    std::unique_ptr<IGameStateTransition> transition) {
  auto& targets = _stateConnections[typeid(source)];
  auto [it, inserted] = targets.try_emplace(typeid(target), std::move(transition));
  if (!inserted) {
    throw std::logic_error("Connection from " + engine::DemangledName(typeid(source)) + " -> " +
                           engine::DemangledName(typeid(target)) + " is already defined");
  }
}

// Neither Load nor Enter runs for the entry state, and the machine keeps only a plain pointer to
// it.
void GameStateMachine::SetEntryState(IGameState& state) {
  _storedEntryState = &state;
  activeState_ = &state;
}

engine::Routine GameStateMachine::Reset() {
  // No Exit or Unload runs for the state being left.
  activeState_ = _storedEntryState;
  co_await engine::NextFrame{};
}
