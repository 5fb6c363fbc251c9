#pragma once

#include <memory>
#include <typeindex>

#include "engine/routines/Routine.h"
#include "signals/interfaces/IGameState.h"
#include "signals/interfaces/IGameStateTransition.h"

class IGameStateMachine {
 public:
  virtual ~IGameStateMachine() = default;
  virtual IGameState* ActiveState() const = 0;
  // The routine that moves to the registered state of that type.
  virtual engine::Routine GotoState(std::type_index targetType) = 0;
  // Adds the state under its type; a second state of a registered type is ignored.
  virtual void RegisterState(std::shared_ptr<IGameState> state) = 0;
  // Connecting the same pair of types twice raises std::logic_error.
  virtual void ConnectState(IGameState& source, IGameState& target,
                            std::unique_ptr<IGameStateTransition> transition) = 0;
  // Makes the state the entry state and active at once, without Load or Enter.
  virtual void SetEntryState(IGameState& state) = 0;
  // Makes the entry state active again (no steps run), then waits a frame.
  virtual engine::Routine Reset() = 0;

  // Whether the active state is of that type (see GameStateTypes for the
  // types of the game's states below the flow layer).
  bool IsActive(std::type_index stateType) const {
    auto* active = ActiveState();
    return active != nullptr && std::type_index(typeid(*active)) == stateType;
  }
  template <class State>
  bool IsActive() const {
    return IsActive(typeid(State));
  }
};
