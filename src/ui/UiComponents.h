// UiComponents: makes the screens' components and the operations their
// controls bind (the pop-ups' among them) known to layout templates. Called once by the composition
// before any template is loaded.
#pragma once

namespace UiComponents {

void Register();

}  // namespace UiComponents
