// GameStateTypes: the types of the game states that code below the flow
// layer asks to move to (GameFlowSignals::GotoState) or compares with the
// active state. The states are classes of the flow layer, which the screens,
// pop-ups and services cannot include; the composition root fills this from
// the states themselves and binds it, so such code resolves it like any
// other collaborator:
//   signalBus.Fire(GameFlowSignals::GotoState(gameStates.mapSelectionState));
//   if (stateMachine.IsActive(gameStates.coreGameSwapState)) ...
#pragma once

#include <typeindex>

struct GameStateTypes {
  std::type_index hubState;
  std::type_index mapSelectionState;
  std::type_index coreGameSwapState;
  std::type_index coreGameSimulationState;
  std::type_index coreGameEvaluationState;
};
