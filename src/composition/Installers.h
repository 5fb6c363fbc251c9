// The installers: registrations grouped as the composition root names them.
// Each only registers; nothing is created until it is first needed.
#pragma once

#include "engine/di/Container.h"

namespace SignalInstaller {
// The engine's signal bus (declaring the whole catalogue when it is made)
// and ISignalBus bound to SignalBusWrapper.
void Install(engine::Container& container);
}  // namespace SignalInstaller

namespace MainInstaller {
// Main as the start-up entry, and the game states it creates.
void Install(engine::Container& container);
// Main and the game states without the start-up role, for a host whose own
// start-up entry asks for Main and starts the game elsewhere.
void BindMainAndStates(engine::Container& container);
}  // namespace MainInstaller

namespace SystemsInstaller {
// Also publishes the container to the sound-playing components
// (GenericSystems::AudioSystem::ExposedContainer).
void Install(engine::Container& container);
}  // namespace SystemsInstaller

namespace GameLogicInstaller {
void Install(engine::Container& container);
}

// ProjectInstaller registers nothing.
