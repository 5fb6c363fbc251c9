// The container the sound-playing components look their services up in:
// they are made from templates, not by the container, so they cannot be
// handed their collaborators. The composition root publishes it while the
// game's services exist and clears it when they go.
#pragma once

#include "engine/di/Container.h"

namespace GenericSystems::AudioSystem {
inline engine::Container* ExposedContainer = nullptr;
}
