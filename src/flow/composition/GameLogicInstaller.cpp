#include "flow/composition/Installers.h"

namespace GameLogicInstaller {

void Install(engine::Container& /*container*/) {}

}  // namespace GameLogicInstaller
