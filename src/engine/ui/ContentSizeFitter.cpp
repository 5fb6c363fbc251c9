/*
 * Resizes an object's rectangle to its content, measuring each axis by itself (0 horizontal, 1
 * vertical), and starts a layout pass of its own only on a layout root that has no enabled group.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

bool HasEnabledGroup(const SceneObject& object) {
  for (auto* group : object.GetComponents<LayoutGroup>()) {
    if (group->Enabled()) return true;
  }
  return false;
}

}  // namespace

// Both sizes are worked out before SetSize changes anything, and an axis that is not fitted gets
// its current size back.
void ContentSizeFitter::Fit() {
  RectTransform* own = Object().Rect();
  if (!own || (!Fits(0) && !Fits(1))) return;
  own->SetSize({TargetSize(0), TargetSize(1)});
}

float ContentSizeFitter::TargetSize(int axis) const {
  const RectTransform* own = Object().Rect();
  if (!Fits(axis)) return own ? (axis == 0 ? own->Size().x : own->Size().y) : 0.0f;
  const LayoutSizes sizes = MeasureElement(Object(), axis);
  return FitOf(axis) == FitMode::MinSize ? sizes.min : sizes.preferred;
}

void ContentSizeFitter::LateUpdate() {
  // With a group on the object, the group runs the pass.
  if (!HasEnabledGroup(Object()) && IsLayoutRoot(Object())) UpdateLayout(Object());
}

void ContentSizeFitter::ReadFields(FieldReader& f) {
  f.ReadEnum("horizontalFit", horizontalFit, FitNames);
  f.ReadEnum("verticalFit", verticalFit, FitNames);
}

}  // namespace engine
