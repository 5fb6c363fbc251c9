#include "composition/GameStates.h"
#include "composition/Installers.h"
#include "composition/Main.h"
#include "engine/routines/IRoutineRunner.h"

namespace MainInstaller {

void Install(engine::Container& container) {
  container.BindSingle<Main>([](engine::Container& c) {
    return std::make_unique<Main>(c.Resolve<IGameStateMachine>(), c.Resolve<engine::IRoutineRunner>(),
                                  c.Resolve<IGameStateFactory>());
  });
  container.AddStartupEntry<Main>();
  GameStates::Bind(container);
}

}  // namespace MainInstaller
