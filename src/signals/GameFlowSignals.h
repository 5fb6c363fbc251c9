// GameFlowSignals: moves between game states and core-game phases.
#pragma once

#include <typeindex>

struct GameFlowSignals {
  struct StartSwapMode {};
  struct GotoState {
    explicit GotoState(std::type_index targetState) : TargetState(targetState) {}
    // To<State>() records the class named by the caller, so that class must be complete where To
    // is used; a forward declaration does not compile.
    template <class State>
    static GotoState To() {
      return GotoState(typeid(State));
    }
    std::type_index TargetState;
  };
  struct StartSimulationMode {};
  struct StartEvaluationMode {};
  struct ReturnToMap {};
};
