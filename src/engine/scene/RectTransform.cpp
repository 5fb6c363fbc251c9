/*
 * Computes the rectangle on demand from anchors, pivot and offsets. Nothing is cached: a size
 * query climbs through the parents until it meets the root canvas, sized by the scene, or an
 * object whose parent has no rectangle.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Rect RectTransform::ParentRect() const {
  const SceneObject* parent = owner_.Parent();
  if (parent && parent->Rect()) return parent->Rect()->GetRect();
  return {};
}

Vector2 RectTransform::Size() const {
  if (owner_.IsRootCanvas()) return owner_.GetScene().CanvasSize();
  const Rect parent = ParentRect();
  // Anchors 0 to 1 in a parent 800 wide with sizeDelta.x -20 give a width of 780.
  return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
}

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  // A root canvas ignores its pivot field, so its local origin is the screen's centre.
  const Vector2 p = owner_.IsRootCanvas() ? Vector2{0.5f, 0.5f} : pivot;
  return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

// Solved against the parent's present size; with anchors apart, a later parent resize still
// changes the result.
void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.width,
               size.y - (anchorMax.y - anchorMin.y) * parent.height};
}

// With a parent from x -400 to 400, anchors 0 and 1 and pivot 0.25 give x -200.
Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  const Vector2 low{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vector2 high{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  return {low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
}

Vector2 RectTransform::LocalPivotPosition() const { return AnchorReference() + anchoredPosition; }

void RectTransform::SetLocalPivotPosition(Vector2 position) { anchoredPosition = position - AnchorReference(); }

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::WorldCorners(Vector2 (&corners)[4]) const {
  const Affine2 m = owner_.LocalToWorld();
  const Rect r = GetRect();
  corners[0] = m.Apply({r.x, r.y});
  corners[1] = m.Apply({r.x, r.YMax()});
  corners[2] = m.Apply({r.XMax(), r.YMax()});
  corners[3] = m.Apply({r.XMax(), r.y});
}

// Tested in local space, so a rotated rectangle is matched exactly and not by its bounding box.
bool RectTransform::ContainsWorldPoint(Vector2 point) const {
  const Affine2 inverse = owner_.LocalToWorld().Inverse();
  return GetRect().Contains(inverse.Apply(point));
}

}  // namespace engine
