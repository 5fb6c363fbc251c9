#include "assets/IAssetProvider.h"
#include "backend/IBackendClient.h"
#include "board/input/I2DPhysics.h"
#include "composition/GameHost.h"
#include "composition/Installers.h"
#include "consumables/ConsumableFactory.h"
#include "consumables/ConsumableSystem.h"
#include "engine/routines/IRoutineRunner.h"
#include "services/EvaluationService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "signals/values/GameStateTypes.h"
#include "simulation/characters/FileCharacterDefinitionSource.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/composition/SimulationBindings.h"
#include "simulation/level/IPassengerFactory.h"
#include "simulation/model/IGameModel.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialService.h"

namespace GameLogicInstaller {

void Install(engine::Container& container) {
  // Game model, map loader and exporter, passenger and state factories, path
  // finder, clock, state chain, swap history, tick manager, tile modifiers.
  SimulationBindings::Install(container);
  container.BindSingle<IEvaluationService, EvaluationService>([](engine::Container& c) {
    return std::make_unique<EvaluationService>(c.Resolve<ISignalBus>(), c.Resolve<IPlayerDataService>(),
                                               c.Resolve<IGameModel>(), c.Resolve<IPuzzleRewardService>(),
                                               c.Resolve<IInventoryService>(), &c.Resolve<IBackendClient>());
  });
  // The boosters: created with the core game states, whose swap state takes the system.
  // The passenger-placing tools read the authored character definitions from
  // the content folder, so no state has to preload them.
  container.BindSingle<ICharacterDefinitionSource, FileCharacterDefinitionSource>([](engine::Container& c) {
    const auto& content = c.Resolve<GameOptions>().contentDirectory;
    return std::make_unique<FileCharacterDefinitionSource>(content.empty() ? std::filesystem::path("content")
                                                                           : content);
  });
  container.BindSingle<IConsumableFactory, ConsumableFactory>([](engine::Container& c) {
    return std::make_unique<ConsumableFactory>(c.Resolve<ISignalBus>(), c.Resolve<IGameModel>(),
                                               c.Resolve<IPassengerFactory>(), c.Resolve<ICharacterDefinitionSource>(),
                                               c.Resolve<IGridEntityTickManager>());
  });
  // The tutorial: the service the hub and the level states ask, and the
  // overlay's components for its template.
  TutorialComponents::Register();
  container.BindSingle<ITutorialService, TutorialService>([](engine::Container& c) {
    return std::make_unique<TutorialService>(c.Resolve<ISignalBus>(), c.Resolve<IAssetProvider>(),
                                             c.Resolve<engine::IRoutineRunner>(), c.Resolve<IPlayerDataService>(),
                                             c.Resolve<IGameModel>(), c.Resolve<IGameStateMachine>(),
                                             c.Resolve<GameStateTypes>());
  });
  container.BindSingle<IConsumableSystem, ConsumableSystem>([](engine::Container& c) {
    return std::make_unique<ConsumableSystem>(c.Resolve<ISignalBus>(), c.Resolve<IGameModel>(),
                                              c.Resolve<IConsumableFactory>(), c.Resolve<I2DPhysics>(),
                                              c.Resolve<IInventoryService>());
  });
}

}  // namespace GameLogicInstaller
