// LayoutElement: the sizes a layout group gives this object, per axis. The
// minimum is never taken from it, the preferred size is what it gets when
// there is room, and the flexible size is its share of the room left over
// once every child has its preferred size (0: none, a child with 2 gets
// twice the share of one with 1). A field left at -1 is not set: the size
// then comes from a layout group on the same object (its measure of its own
// children), else it is 0. The sizes only matter on an axis the parent group
// controls; on other axes the object keeps its own size. ignoreLayout takes
// the object out of its parent's layout (it keeps its place and takes no
// room), for things that move freely over a list.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;     // false
  float minWidth = -1.0f;        // -1: not set
  float minHeight = -1.0f;       // -1: not set
  float preferredWidth = -1.0f;  // -1: not set
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;  // -1: not set
  float flexibleHeight = -1.0f;

  // axis 0 is the width, 1 the height.
  float Min(int axis) const { return axis == 0 ? minWidth : minHeight; }
  float Preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
  float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }

  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
