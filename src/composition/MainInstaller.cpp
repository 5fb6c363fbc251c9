#include "engine/routines/IRoutineRunner.h"
#include "composition/Installers.h"
#include "composition/Main.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"

namespace MainInstaller {
namespace {

void BindGameStates(engine::Container& container) {
  container.BindTransient<EmptyState>([](engine::Container&) { return std::make_unique<EmptyState>(); });
  container.BindTransient<BootState>([](engine::Container&) { return std::make_unique<BootState>(); });
  container.BindTransient<HubState>([](engine::Container&) { return std::make_unique<HubState>(); });
  container.BindTransient<MapSelectionState>(
      [](engine::Container&) { return std::make_unique<MapSelectionState>(); });
  container.BindTransient<CoreGameSwapState>(
      [](engine::Container&) { return std::make_unique<CoreGameSwapState>(); });
  container.BindTransient<CoreGameSimulationState>(
      [](engine::Container&) { return std::make_unique<CoreGameSimulationState>(); });
  container.BindTransient<CoreGameEvaluationState>(
      [](engine::Container&) { return std::make_unique<CoreGameEvaluationState>(); });
}

}  // namespace

void Install(engine::Container& container) {
  container.BindSingle<Main>([](engine::Container& c) {
    return std::make_unique<Main>(c.Resolve<IGameStateMachine>(), c.Resolve<engine::IRoutineRunner>(),
                                  c.Resolve<IGameStateFactory>());
  });
  container.AddStartupEntry<Main>();
  BindGameStates(container);
}

}  // namespace MainInstaller
