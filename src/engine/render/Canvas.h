// Canvas: marks the root of a UI tree. A root object with a Canvas covers
// the screen: its rectangle is the screen in canvas units (the 1080 x 1920
// reference fitted into the window) and its scale maps canvas units to
// pixels, so UI world positions are screen pixels. Root canvases are drawn
// over the world in root order, each in hierarchy order, and hit-tested in
// the reverse of that order (see UiTraversal.h): the last root is in front.
// There are no sorting orders: a Canvas on a nested object (a pop-up's own
// root put under another canvas) is an ordinary UI object in its place, so
// moving any UI object to the last place among its siblings brings it in
// front of everything else of its canvas, and moving a root canvas last
// brings it in front of every other UI.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
 protected:
  void OnAttached() override;
};

}  // namespace engine
