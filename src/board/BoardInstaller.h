// BoardInstaller: makes the board's components known to layout templates
// (views, passenger view, fitters, the animation component, the phase
// screens' presenters with their button operations). Registering twice is
// harmless. The drag-and-drop and door components register from their own
// functions, called here too. Install also registers the board's one
// service, the band of the screen the phase screens leave to the board.
#pragma once

namespace engine {
class Container;
}

namespace BoardInstaller {

void RegisterComponents();
// The swap, simulation and evaluation screens' components (in RegisterComponents).
void RegisterPhaseScreens();
void Install(engine::Container& container);

}  // namespace BoardInstaller
