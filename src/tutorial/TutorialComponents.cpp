/*
 * Registers the two overlay component types under the names that templates use, and declares Next
 * and AbortTutorial as operations by name; a renamed method still needs its old string here if
 * templates keep using it.
 */
#include "tutorial/TutorialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "tutorial/DarkeningWithHoles.h"
#include "tutorial/TutorialOverlayUIPresenter.h"

namespace TutorialComponents {

void Register() {
  using engine::ComponentRegistry;
  using engine::Operations;
  ComponentRegistry::Register<TutorialOverlayUIPresenter>("TutorialOverlayUIPresenter");
  Operations<TutorialOverlayUIPresenter>::Declare("Next", &TutorialOverlayUIPresenter::Next);
  Operations<TutorialOverlayUIPresenter>::Declare("AbortTutorial", &TutorialOverlayUIPresenter::AbortTutorial);
  ComponentRegistry::Register<DarkeningWithHoles>("DarkeningWithHoles");
}

}  // namespace TutorialComponents
