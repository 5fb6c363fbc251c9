#include "composition/Installers.h"
#include "services/EvaluationService.h"
#include "simulation/composition/SimulationBindings.h"
#include "simulation/model/IGameModel.h"

namespace GameLogicInstaller {

void Install(engine::Container& container) {
  // Game model, map loader and exporter, passenger and state factories, path
  // finder, clock, state chain, swap history, tick manager, tile modifiers.
  SimulationBindings::Install(container);
  container.BindSingle<IEvaluationService, EvaluationService>([](engine::Container& c) {
    return std::make_unique<EvaluationService>(c.Resolve<ISignalBus>(), c.Resolve<IPlayerDataService>(),
                                               c.Resolve<IGameModel>(), c.Resolve<IPuzzleRewardService>(),
                                               c.Resolve<IInventoryService>());
  });
}

}  // namespace GameLogicInstaller
