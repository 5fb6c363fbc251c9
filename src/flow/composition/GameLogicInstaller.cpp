#include "flow/composition/Installers.h"
#include "services/EvaluationService.h"

// The game model comes with the simulation; without it there is nothing to evaluate.
#if __has_include("simulation/model/IGameModel.h")
#include "simulation/model/IGameModel.h"
#define OFFBOARD_HAS_GAME_MODEL 1
#endif

namespace GameLogicInstaller {

void Install([[maybe_unused]] engine::Container& container) {
#ifdef OFFBOARD_HAS_GAME_MODEL
  container.BindSingle<IEvaluationService, EvaluationService>([](engine::Container& c) {
    return std::make_unique<EvaluationService>(c.Resolve<ISignalBus>(), c.Resolve<IPlayerDataService>(),
                                               c.Resolve<IGameModel>(), c.Resolve<IPuzzleRewardService>(),
                                               c.Resolve<IInventoryService>());
  });
#endif
}

}  // namespace GameLogicInstaller
