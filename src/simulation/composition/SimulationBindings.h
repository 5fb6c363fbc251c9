// SimulationBindings: the container registrations of the cabin simulation,
// with their lifetimes. GameLogicInstaller calls it; offboard-sim and the
// tests compose the same registrations without the rest of the game.
// Needs ISignalBus, engine::IRoutineRunner and engine::FrameLoop bound.
#pragma once

#include "engine/di/Container.h"

namespace SimulationBindings {

void Install(engine::Container& container);

}  // namespace SimulationBindings
