// ScrollRect: a scroll view. Dragging moves the content rectangle inside
// the viewport (horizontally, vertically or both); after release it glides
// on with inertia and stops at the edges. The normalized position is 0..1
// per axis (0 = left / bottom, 1 = right / top); ValueChanged reports it
// whenever the content moves. A drag that starts on a button
// inside the content cancels the button's press.
//
// The scroll range is the content's rectangle: give a data-driven list a
// layout group and a ContentSizeFitter (see LayoutGroup.h) and the range
// follows the rows. The content's layout is brought up to date before the
// scroll view's own late update, and when the content or the view changes
// size the content is kept within the edges (a list that shrank below the
// view's bottom moves back), reporting ValueChanged if it moved.
#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/util/Event.h"

namespace engine {

class SceneObject;

class ScrollRect final : public Component,
                         public IPointerDownHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  SceneObject* content = nullptr;
  SceneObject* viewport = nullptr;  // default: this object
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Event<Vector2>::Sink ValueChanged() { return valueChanged_; }

  Vector2 Velocity() const { return velocity_; }
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  void StopMovement() { velocity_ = {}; }
  // The content's rectangle in the viewport's local space.
  Rect ContentBounds() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void ReadFields(FieldReader& fields) override;

 protected:
  void LateUpdate() override;

 private:
  SceneObject& View() const;
  Rect ViewBounds() const;
  // Moves the content by a delta in viewport units, within the edges.
  void MoveContent(Vector2 delta, bool clamp);
  void Clamp();
  Event<Vector2> valueChanged_;
  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 lastDragPosition_;
  double lastDragTime_ = 0.0;
  Rect clampedContent_;  // content and view bounds when the content was last kept within the edges
  Rect clampedView_;
};

}  // namespace engine
