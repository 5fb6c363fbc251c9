// The installers: registrations grouped as the composition root names them.
// Each only registers; nothing is created until it is first needed.
#pragma once

#include "engine/di/Container.h"

namespace SignalInstaller {
// The engine's signal bus (declaring the whole catalogue when it is made)
// and ISignalBus bound to SignalBusWrapper.
void Install(engine::Container& container);
}

namespace MainInstaller {
// Main as the start-up entry, and the game states it creates.
void Install(engine::Container& container);
}

namespace SystemsInstaller {
// Published so that components the container does not create can look
// services up (the sound-playing components do).
inline engine::Container* ExposedContainer = nullptr;
void Install(engine::Container& container);
}

namespace GameLogicInstaller {
void Install(engine::Container& container);
}

// ProjectInstaller registers nothing.
