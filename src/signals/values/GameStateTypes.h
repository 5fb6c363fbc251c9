// GameStateTypes: the types of the seven game states, for code below the
// flow layer that asks for a move. GameFlowSignals.GotoState names its
// target by type, and only the flow layer knows the state classes, so the
// composition root binds one of these in the container and screens take it
// when they are injected: GotoState(states.coreGameSwap).
#pragma once

#include <typeindex>

struct GameStateTypes {
  std::type_index empty;
  std::type_index boot;
  std::type_index hub;
  std::type_index mapSelection;
  std::type_index coreGameSwap;
  std::type_index coreGameSimulation;
  std::type_index coreGameEvaluation;
};
