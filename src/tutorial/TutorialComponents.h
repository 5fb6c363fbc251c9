// TutorialComponents: makes the tutorial overlay's components and the
// operations its controls bind known to layout templates. Called once by the
// composition before any template is loaded.
#pragma once

namespace TutorialComponents {

void Register();

}  // namespace TutorialComponents
