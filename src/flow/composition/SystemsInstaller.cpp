/*
 * Binds the engine, the routine runner, asset loading, the state machinery and the loading overlay
 * as container services. The lambdas resolve their dependencies when a service is made, so the
 * bindings can stand in any order, but the frame loop and the signal bus must be bound by then.
 */
#include "engine/Engine.h"
#include "engine/frame/FrameLoop.h"
#include "engine/routines/RoutineRunner.h"
#include "flow/assets/AddressedAssetProvider.h"
#include "flow/composition/Installers.h"
#include "flow/statemachine/GameStateFactory.h"
#include "flow/statemachine/GameStateMachine.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "loading/LoadingUIPresenter.h"

namespace SystemsInstaller {

void Install(engine::Container& container) {
  // The pointer does not own the container, so lookups through it hold only while the container
  // lives; a later Install replaces it.
  ExposedContainer = &container;

  // The engine the scenes, screens and board run on.
  container.BindSingle<engine::Engine>(
      [](engine::Container& c) { return std::make_unique<engine::Engine>(c.Resolve<engine::FrameLoop>()); });
  // Runs at once, during Install, unlike the lambdas around it.
  GenericSystems::LoadingOverlay::RegisterComponents();

  container.BindSingleOnEngineObject<engine::IRoutineRunner, engine::RoutineRunner>(
      "RoutineRunner",
      [](engine::Container& c) { return std::make_unique<engine::RoutineRunner>(c.Resolve<engine::FrameLoop>()); });
  container.BindSingle<IAssetProvider, AddressedAssetProvider>([](engine::Container& c) {
    return std::make_unique<AddressedAssetProvider>(c, c.Resolve<engine::Engine>());
  });
  container.BindSingle<IGameStateMachine, GameStateMachine>([](engine::Container& c) {
    return std::make_unique<GameStateMachine>(c.Resolve<engine::IRoutineRunner>(), c.Resolve<ISignalBus>());
  });
  container.BindSingle<IGameStateFactory, GameStateFactory>([](engine::Container& c) {
    // Register exists only on the concrete class, so the factory is filled before it is handed out
    // as its interface. This stores makers and builds no state; StateTypes returns this order,
    // EmptyState first. A type left out makes Create throw CompositionError.
    auto factory = std::make_unique<GameStateFactory>(c);
    factory->Register<EmptyState>();
    factory->Register<BootState>();
    factory->Register<HubState>();
    factory->Register<MapSelectionState>();
    factory->Register<CoreGameSwapState>();
    factory->Register<CoreGameSimulationState>();
    factory->Register<CoreGameEvaluationState>();
    return factory;
  });
  container.BindSingle<GenericSystems::LoadingOverlay::ILoadingOverlayProvider,
                       GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider>([](engine::Container& c) {
    return std::make_unique<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider>(c.Resolve<IAssetProvider>());
  });
}

}  // namespace SystemsInstaller
