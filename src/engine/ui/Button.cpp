/*
 * Pointer clicks and clicks from code share one usability check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (IsUsable()) clicked_.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
