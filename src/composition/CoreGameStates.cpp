// How the container makes the three core game states, whose constructors
// take services.
#include "assets/IAssetProvider.h"
#include "audio/IAudioService.h"
#include "composition/GameStates.h"
#include "consumables/IConsumableSystem.h"
#include "engine/Engine.h"
#include "engine/routines/IRoutineRunner.h"
#include "loading/ILoadingOverlayProvider.h"
#include "services/IEvaluationService.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/model/IGameModel.h"
#include "tutorial/ITutorialService.h"

// GameStates.h declares this specialisation, so GameStateList::Bind reaches it instead of the
// generic template, which could only default-construct the state.
template <>
std::unique_ptr<CoreGameSwapState> MakeGameState<CoreGameSwapState>(engine::Container& c) {
  // C++ leaves the order in which these arguments are evaluated open, so services first created
  // here may come up in any order. One that must exist earlier needs its own statement before the
  // return, as BootState's specialisation does for the achievements.
  return std::make_unique<CoreGameSwapState>(c.Resolve<IAssetProvider>(), c.Resolve<IGameModel>(),
                                             c.Resolve<ISignalBus>(), c.Resolve<IAudioService>(),
                                             c.Resolve<ITutorialService>(), c.Resolve<IGridEntityTickManager>(),
                                             c.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>(),
                                             c.Resolve<IConsumableSystem>(), c, c.Resolve<engine::Engine>().Tweens());
}

// The arguments follow the constructor's parameter order, which differs from the swap state's:
// here the tick manager comes before the tutorial service.
template <>
std::unique_ptr<CoreGameSimulationState> MakeGameState<CoreGameSimulationState>(engine::Container& c) {
  return std::make_unique<CoreGameSimulationState>(c.Resolve<IAssetProvider>(), c.Resolve<IGameModel>(),
                                                   c.Resolve<ISignalBus>(), c.Resolve<IGridEntityTickManager>(),
                                                   c.Resolve<ITutorialService>(), c.Resolve<engine::IRoutineRunner>(),
                                                   c.Resolve<IAudioService>());
}

template <>
std::unique_ptr<CoreGameEvaluationState> MakeGameState<CoreGameEvaluationState>(engine::Container& c) {
  // IEvaluationService is bound as a single instance whose factory resolves the bus, the player
  // data and the game model itself, so the state and its evaluation service ask the same container
  // for them.
  return std::make_unique<CoreGameEvaluationState>(c.Resolve<IAssetProvider>(), c.Resolve<IGameModel>(),
                                                   c.Resolve<ISignalBus>(), c.Resolve<IPlayerDataService>(),
                                                   c.Resolve<IEvaluationService>(), c.Resolve<IAudioService>());
}
