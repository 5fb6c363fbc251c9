// BoardInstaller: makes the board's components known to layout templates
// (views, passenger view, fitters, the animation component). Registering
// twice is harmless. The drag-and-drop and door components register from
// their own functions, called here too.
#pragma once

namespace engine {
class Container;
}

namespace BoardInstaller {

void RegisterComponents();
void Install(engine::Container& container);

}  // namespace BoardInstaller
