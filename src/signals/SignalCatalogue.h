// The signal catalogue: declares every signal type on a bus, container by
// container in catalogue order, each with its subscriber-optional flag.
#pragma once

#include "engine/signals/SignalBus.h"

namespace SignalCatalogue {
void DeclareAll(engine::SignalBus& bus);
}
