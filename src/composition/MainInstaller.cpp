/*
 * Registers Main, the game states and the list of their types, with the choice of start-up entry
 * kept apart from the bindings.
 */
#include "composition/GameStates.h"
#include "composition/Installers.h"
#include "composition/Main.h"
#include "engine/routines/IRoutineRunner.h"

namespace MainInstaller {

void BindMainAndStates(engine::Container& container) {
  container.BindSingle<Main>([](engine::Container& c) {
    return std::make_unique<Main>(c.Resolve<IGameStateMachine>(), c.Resolve<engine::IRoutineRunner>(),
                                  c.Resolve<IGameStateFactory>());
  });
  GameStates::Bind(container);
  container.BindSingle<GameStateTypes>(
      [](engine::Container&) { return std::make_unique<GameStateTypes>(TheGameStateTypes()); });
}

void Install(engine::Container& container) {
  BindMainAndStates(container);
  // Kept out of BindMainAndStates because LevelSessionHost uses the same bindings but starts with
  // LevelSession.
  container.AddStartupEntry<Main>();
}

}  // namespace MainInstaller
