// Canvas: marks the root of a UI tree. A root object with a Canvas covers
// the screen: its rectangle is the screen in canvas units (the 1080 x 1920
// reference fitted into the window) and its scale maps canvas units to
// pixels, so UI world positions are screen pixels. Root canvases are drawn
// over the world in root order, each in hierarchy order.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
 protected:
  void OnAttached() override;
};

}  // namespace engine
