// RectTransform: the UI rectangle of a SceneObject, laid out inside the
// rectangle of its parent. Anchors (0..1 of the parent's rectangle) give a
// reference area; the size is the anchors' span plus sizeDelta; the pivot
// (0..1 of the own rectangle) sits at anchoredPosition from the point of the
// reference area the pivot selects. The computed rectangle is in the
// object's local space, so (0,0) is the pivot.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

class RectTransform final {
 public:
  explicit RectTransform(SceneObject& owner) : owner_(owner) {}

  Vector2 anchorMin{0.5f, 0.5f};  // default: centred on the parent
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle in local space.
  Rect GetRect() const;
  Vector2 Size() const;
  // Sets sizeDelta so that the rectangle has this size.
  void SetSize(Vector2 size);
  // The pivot's position in the parent's local space.
  Vector2 LocalPivotPosition() const;
  // Inverse of LocalPivotPosition: sets anchoredPosition.
  void SetLocalPivotPosition(Vector2 position);
  // Stretches to fill the parent.
  void Stretch();
  // The rectangle's four corners in world (for UI: screen) space,
  // lower-left, upper-left, upper-right, lower-right.
  void WorldCorners(Vector2 (&corners)[4]) const;
  // True when the world-space point lies inside the rectangle.
  bool ContainsWorldPoint(Vector2 point) const;

 private:
  // The parent's rectangle in the parent's local space; the root canvas's
  // own rectangle is the screen in canvas units.
  Rect ParentRect() const;
  Vector2 AnchorReference() const;

  SceneObject& owner_;
};

}  // namespace engine
