// BoardInputBindings: the container registrations of touch input and
// drag-and-drop (the touch dispatcher as a single per-frame entry, the 2D
// point queries as a single, a new DragDropSystem for every swap phase) and
// the template names of the drag-and-drop and door components.
// Needs ISignalBus, engine::Engine, IGameModel, IPopUpManager,
// engine::IRoutineRunner and IAssetProvider bound.
#pragma once

namespace engine {
class Container;
}

namespace BoardInputBindings {

void Install(engine::Container& container);
// DraggableObject, DropContainer, DoorControlButton (and its Press operation).
void RegisterComponents();

}  // namespace BoardInputBindings
