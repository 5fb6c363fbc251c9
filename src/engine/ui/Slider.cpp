/*
 * Maps a pointer position to a value from 0 to 1 and shows it through anchors. Presses and drags
 * on a usable slider go through SetFromScreen to SetValue, which clamps, redraws and then raises
 * the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetValue(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  // An unchanged value stops here, so dragging on past an end raises no further events.
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  if (notify) valueChanged_.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsUsable()) SetFromScreen(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsUsable()) SetFromScreen(event.position);
}

void Slider::SetFromScreen(Vector2 screen) {
  if (!Object().Rect()) return;
  const Vector2 local = Object().InverseTransformPoint(screen);
  const Rect r = Object().Rect()->GetRect();
  // With r.x = -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75. A rectangle
  // without extent gives 0.
  const float t =
      vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0.0f) : (r.width > 0 ? (local.x - r.x) / r.width : 0.0f);
  SetValue(t);
}

void Slider::UpdateVisuals() {
  if (fillRect && fillRect->Rect()) {
    auto& rect = *fillRect->Rect();
    rect.anchorMin = {0, 0};
    // The fill's anchors span from 0 to the value, and a zero sizeDelta makes it exactly that part
    // of its parent.
    rect.anchorMax = vertical ? Vector2{1, value_} : Vector2{value_, 1};
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
  }
  if (handleRect && handleRect->Rect()) {
    auto& rect = *handleRect->Rect();
    // Both anchors sit at the value along the slider, and sizeDelta is left alone, so the handle
    // keeps its own thickness.
    rect.anchorMin = vertical ? Vector2{0, value_} : Vector2{value_, 0};
    rect.anchorMax = vertical ? Vector2{1, value_} : Vector2{value_, 1};
    rect.anchoredPosition = {0, 0};
  }
}

void Slider::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f.Read("value", value_);
  f.Ref("fillRect", fillRect);
  f.Ref("handleRect", handleRect);
  f.Read("vertical", vertical);
}

}  // namespace engine
