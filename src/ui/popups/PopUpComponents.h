// The pop-up presenters as layout templates know them, with the operations
// their controls bind (content/UI/Dialogs), and the star reward widget
// they share with the evaluation screen. Called once by the composition
// before any pop-up template is loaded.
#pragma once

namespace PopUpComponents {

void RegisterComponents();

}  // namespace PopUpComponents
