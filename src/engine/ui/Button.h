// Button: Clicked is invoked when a press that began on it is released on
// it while it is usable. Templates bind it as "onClick" (content/README.md,
// Bindings).
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Event<>::Sink Clicked() { return clicked_; }

  // Acts as a click if usable (tools and tests).
  void Click();
  void OnPointerClick(const PointerEvent& event) override;

 private:
  Event<> clicked_;
};

}  // namespace engine
