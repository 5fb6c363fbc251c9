// The game's seven top-level states, listed once: the installer binds each
// in the container and makes it known to the state factory, and Main creates
// and registers them in this order.
#pragma once

#include <memory>

#include "audio/IAudioService.h"
#include "engine/di/Container.h"
#include "flow/statemachine/GameStateFactory.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "loading/ILoadingOverlayProvider.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "signals/values/GameStateTypes.h"
#include "tutorial/ITutorialService.h"

// How the container makes a state; a state whose constructor takes services
// gets a specialisation that resolves them (CoreGameStates.cpp).
template <class State>
std::unique_ptr<State> MakeGameState(engine::Container&) {
  return std::make_unique<State>();
}
template <>
std::unique_ptr<BootState> MakeGameState<BootState>(engine::Container& container);
template <>
std::unique_ptr<CoreGameSwapState> MakeGameState<CoreGameSwapState>(engine::Container& container);
template <>
std::unique_ptr<CoreGameSimulationState> MakeGameState<CoreGameSimulationState>(engine::Container& container);
template <>
std::unique_ptr<CoreGameEvaluationState> MakeGameState<CoreGameEvaluationState>(engine::Container& container);

template <>
inline std::unique_ptr<HubState> MakeGameState<HubState>(engine::Container& c) {
  return std::make_unique<HubState>(c.Resolve<ISignalBus>(), c.Resolve<IAudioService>(),
                                    c.Resolve<IPlayerDataService>(), c.Resolve<ITutorialService>(),
                                    c.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>(),
                                    c.Resolve<IAssetProvider>());
}

template <>
inline std::unique_ptr<MapSelectionState> MakeGameState<MapSelectionState>(engine::Container& c) {
  return std::make_unique<MapSelectionState>(c.Resolve<IAudioService>(),
                                             c.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>(),
                                             c.Resolve<IAssetProvider>());
}

template <class... States>
struct GameStateList {
  static void Bind(engine::Container& container) {
    (container.BindTransient<States>([](engine::Container& c) { return MakeGameState<States>(c); }), ...);
  }
  static void Register(GameStateFactory& factory) { (factory.template Register<States>(), ...); }
};

using GameStates = GameStateList<EmptyState, BootState, HubState, MapSelectionState, CoreGameSwapState,
                                 CoreGameSimulationState, CoreGameEvaluationState>;

// The states the layers below the flow name, for them to resolve.
inline GameStateTypes TheGameStateTypes() {
  return GameStateTypes{typeid(HubState), typeid(MapSelectionState), typeid(CoreGameSwapState),
                        typeid(CoreGameSimulationState), typeid(CoreGameEvaluationState)};
}
