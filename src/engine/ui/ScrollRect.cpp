/*
 * Scrolls the content object inside the view, measuring both in the view's local space. Drags,
 * SetNormalizedPosition and the glide in LateUpdate share MoveContent, which ignores the axes that
 * don't scroll and can hand over to Clamp to pull the content back to an edge. OnDrag builds up
 * velocity_; LateUpdate spends it once the drag has ended, and a correction by Clamp zeroes it on
 * that axis.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

SceneObject& ScrollRect::View() const { return viewport ? *viewport : Object(); }

Rect ScrollRect::ViewBounds() const { return View().Rect() ? View().Rect()->GetRect() : Rect{}; }

// Takes the box around all four transformed corners, so rotated or scaled content still gives an
// upright rectangle. Missing or destroyed content gives an empty one.
Rect ScrollRect::ContentBounds() const {
  if (!content || !content->Rect() || content->IsDestroyed()) return {};
  Vector2 corners[4];
  content->Rect()->WorldCorners(corners);
  const Affine2 toView = View().LocalToWorld().Inverse();
  Vector2 low = toView.Apply(corners[0]), high = low;
  for (const auto& c : corners) {
    const Vector2 p = toView.Apply(c);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void ScrollRect::MoveContent(Vector2 delta, bool clamp) {
  if (!content || content->IsDestroyed()) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (delta.x != 0 || delta.y != 0) {
    // The delta is in view units but the position is set in world space; ApplyVector turns the one
    // into the other.
    const Vector2 world = View().LocalToWorld().ApplyVector(delta);
    const Vector3 p = content->Position();
    content->SetPosition({p.x + world.x, p.y + world.y, p.z});
  }
  if (clamp) Clamp();
}

void ScrollRect::Clamp() {
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  Vector2 offset;
  if (horizontal) {
    // Content narrower than the view sticks to the left edge. With a view from 0 to 100 and
    // content 300 wide, x = 20 is moved by -20, and x = -250 (right edge at 50) by +50.
    if (c.width <= v.width || c.x > v.x)
      offset.x = v.x - c.x;
    else if (c.XMax() < v.XMax())
      offset.x = v.XMax() - c.XMax();
  }
  if (vertical) {
    // Vertically the top edge wins, so a short list hangs from the top: 40 high at y = 0 in a view
    // 100 high moves up by 60.
    if (c.height <= v.height || c.YMax() < v.YMax())
      offset.y = v.YMax() - c.YMax();
    else if (c.y > v.y)
      offset.y = v.y - c.y;
  }
  if (offset.x != 0) velocity_.x = 0;
  if (offset.y != 0) velocity_.y = 0;
  // Passing false keeps MoveContent from calling Clamp again.
  if (offset.x != 0 || offset.y != 0) MoveContent(offset, false);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  // A view 100 wide at 0 over content 300 wide at -50 gives 50 / 200 = 0.25. Content that fits has
  // no range and reports 0, which also avoids dividing by zero.
  const float x = c.width > v.width ? (v.x - c.x) / (c.width - v.width) : 0.0f;
  const float y = c.height > v.height ? (v.y - c.y) / (c.height - v.height) : 0.0f;
  return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  Vector2 delta;
  if (c.width > v.width) delta.x = (v.x - position.x * (c.width - v.width)) - c.x;
  if (c.height > v.height) delta.y = (v.y - position.y * (c.height - v.height)) - c.y;
  MoveContent(delta, true);
  valueChanged_.Invoke(NormalizedPosition());
}

void ScrollRect::OnPointerDown(const PointerEvent&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  dragging_ = true;
  velocity_ = {};
  lastDragPosition_ = event.position;
  lastDragTime_ = GetEngine().Loop().Time();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  const Vector2 delta = View().LocalToWorld().Inverse().ApplyVector(event.position - lastDragPosition_);
  lastDragPosition_ = event.position;
  MoveContent(delta, true);
  const double now = GetEngine().Loop().Time();
  // Several moves can arrive at the same loop time; counting at least one frame keeps the division
  // below finite.
  const double elapsed = std::max(now - lastDragTime_, FrameLoop::FrameDuration);
  lastDragTime_ = now;
  // Smooth the velocity over the last few moves, as a finger is jittery.
  const Vector2 instant = delta * static_cast<float>(1.0 / elapsed);
  velocity_ = velocity_ + (instant - velocity_) * 0.5f;
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;
  valueChanged_.Invoke(NormalizedPosition());
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
  // A finger that stopped before lifting leaves no inertia.
  if (GetEngine().Loop().Time() - lastDragTime_ > 0.1) velocity_ = {};
}

void ScrollRect::LateUpdate() {
  // The content's layout first (it runs later in the pass otherwise), so
  // that the edges below are this frame's.
  if (content && !content->IsDestroyed()) UpdateLayout(*content);
  const Rect contentBounds = ContentBounds();
  const Rect viewBounds = ViewBounds();
  if (!dragging_ && (contentBounds != clampedContent_ || viewBounds != clampedView_)) {
    // Rows were added or removed, or the view was resized: keep the content
    // within the edges, as a drag would.
    Clamp();
    if (ContentBounds() != contentBounds) valueChanged_.Invoke(NormalizedPosition());
  }
  // Read again because Clamp may have moved the content; the old bounds would look like a change
  // on the next frame.
  clampedContent_ = ContentBounds();
  clampedView_ = viewBounds;
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  const float dt = static_cast<float>(FrameLoop::FrameDuration);
  MoveContent(velocity_ * dt, true);
  // Raising the rate to dt makes the loss per second independent of the frame length: at 0.135, a
  // speed of 1000 is down to 135 after one second.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // The decay alone would never reach zero, so a glide slower than one unit per second is ended
  // here.
  if (velocity_.Length() < 1.0f) velocity_ = {};
  clampedContent_ = ContentBounds();
  valueChanged_.Invoke(NormalizedPosition());
}

void ScrollRect::ReadFields(FieldReader& f) {
  f.Ref("content", content);
  f.Ref("viewport", viewport);
  f.Read("horizontal", horizontal);
  f.Read("vertical", vertical);
  f.Read("inertia", inertia);
  f.Read("decelerationRate", decelerationRate);
}

}  // namespace engine
