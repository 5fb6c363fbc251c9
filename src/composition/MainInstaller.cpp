#include "composition/GameStates.h"
#include "composition/Installers.h"
#include "composition/Main.h"
#include "engine/routines/IRoutineRunner.h"
#include "signals/values/GameStateTypes.h"

namespace MainInstaller {

void BindMainAndStates(engine::Container& container) {
  container.BindSingle<Main>([](engine::Container& c) {
    return std::make_unique<Main>(c.Resolve<IGameStateMachine>(), c.Resolve<engine::IRoutineRunner>(),
                                  c.Resolve<IGameStateFactory>());
  });
  GameStates::Bind(container);
  // Screens below the flow layer name the states they move to through these.
  container.BindSingle<GameStateTypes>([](engine::Container&) {
    return std::make_unique<GameStateTypes>(
        GameStateTypes{typeid(EmptyState), typeid(BootState), typeid(HubState), typeid(MapSelectionState),
                       typeid(CoreGameSwapState), typeid(CoreGameSimulationState), typeid(CoreGameEvaluationState)});
  });
}

void Install(engine::Container& container) {
  BindMainAndStates(container);
  container.AddStartupEntry<Main>();
}

}  // namespace MainInstaller
