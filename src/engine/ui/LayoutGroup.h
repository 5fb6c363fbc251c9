// HorizontalLayoutGroup and VerticalLayoutGroup: place the children of their
// object in a row (left to right) or a column (top down), with padding,
// spacing and an alignment of the whole block. Inactive children, destroyed
// ones and those with LayoutElement.ignoreLayout take no room.
//
// Sizes. On an axis the group controls (childControlWidth/Height) every
// child has a minimum, a preferred and a flexible size, from its
// LayoutElement or from a layout group of its own (a nested list measures
// its children), else 0. Along the layout axis the children get their
// preferred sizes; when there is less room they shrink towards their
// minimums, all in the same proportion; room left over goes to the flexible
// children in proportion to their flexible sizes (force expand makes every
// child at least 1 flexible), else the block is aligned. Across it a child
// fills the inner area when flexible, else takes its preferred size (never
// more than the area, never less than its minimum). On an axis the group
// does not control a child keeps its own size (the size its
// ContentSizeFitter gives it, if it has one). A group measures itself from
// its children the same way (sum along, largest across, plus padding and
// spacing), which is what a ContentSizeFitter on its object, or a group
// above it, uses.
//
// When. Layout runs in the frame's late update from each layout root -- a
// group or fitter whose object no group above places -- through the groups
// nested in it, parents before children. A root whose inputs (its size, the
// groups' fields, which children there are and whether they are active,
// their rectangles and layout elements) are as its last pass left them only
// walks over them and writes nothing, so a still screen costs no layout;
// adding, removing, showing or hiding a child relayouts on the next pass.
// ForceLayout applies a subtree at once, for code that needs the sizes in
// the same frame. The group owns its children's anchors, pivot-relative
// positions and (on controlled axes) sizes: to move a child freely, give it
// a LayoutElement with ignoreLayout.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// An element's sizes on one axis, as a layout group sees it.
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class LayoutGroup : public Component {
 public:
  Padding padding;       // 0 on every side
  float spacing = 0.0f;  // between neighbours
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  bool childControlWidth = false;       // false: children keep their own widths
  bool childControlHeight = false;      // false: children keep their own heights
  bool childForceExpandWidth = false;   // on a controlled axis: every child flexible
  bool childForceExpandHeight = false;  // on a controlled axis: every child flexible
  bool fitContent = false;              // shorthand for a ContentSizeFitter with PreferredSize along the layout axis

  bool Horizontal() const { return horizontal_; }
  // The group's own sizes on an axis (0 width, 1 height), measured from its
  // children as they are now.
  LayoutSizes Measure(int axis) const;
  // Places the children now, inside the group's current rectangle (sized
  // first when fitContent is set).
  void Apply();
  void ReadFields(FieldReader& fields) override;

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  void LateUpdate() override;

 private:
  friend bool UpdateLayout(SceneObject& root);
  struct Entry {
    SceneObject* object;
    LayoutSizes axes[2];
    float size[2];
  };
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const;
  LayoutSizes ChildSizes(const SceneObject& child, int axis) const;

  bool horizontal_;
  std::vector<Entry> entries_;   // Apply's work list; keeps its storage between passes
  std::uint64_t signature_ = 0;  // of the layout inputs at the last pass
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

// Whether a layout group places this child: active, not destroyed, with a
// rectangle and not ignoring layout.
bool TakesPartInLayout(const SceneObject& child);
// Whether the object's layout is its own to run: no enabled group above
// places it.
bool IsLayoutRoot(const SceneObject& object);
// The sizes an object asks a layout group for on an axis: its own group's
// measure, overridden by its LayoutElement; the preferred size is never
// below the minimum.
LayoutSizes MeasureElement(const SceneObject& object, int axis);
// Brings the layout rooted at this object (its fitter and group and the
// groups nested in it) up to date; false when nothing had changed since its
// last pass and nothing was written.
bool UpdateLayout(SceneObject& root);
// Applies every fitter and layout group in the subtree now, parents first,
// whether or not anything changed.
void ForceLayout(SceneObject& root);

}  // namespace engine
