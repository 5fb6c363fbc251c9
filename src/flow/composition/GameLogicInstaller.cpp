#include "flow/composition/Installers.h"
#include "simulation/composition/SimulationBindings.h"

namespace GameLogicInstaller {

void Install(engine::Container& container) {
  // Game model, map loader and exporter, passenger and state factories, path
  // finder, clock, state chain, swap history, tick manager, tile modifiers.
  SimulationBindings::Install(container);
}

}  // namespace GameLogicInstaller
