// Selectable, Button, Toggle, ToggleGroup and Slider.
#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/render/CanvasGroup.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

// -- Selectable ---------------------------------------------------------------

namespace {
// Walks from the object up to the root, so one enabled group with interactable off blocks
// everything below it, however many groups in between allow it. With no groups at all the answer
// is true.
bool GroupsInteractable(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (auto* group : o->GetComponents<CanvasGroup>()) {
      if (group->Enabled() && !group->interactable) return false;
    }
  }
  return true;
}
}  // namespace

bool Selectable::IsUsable() const { return interactable && IsActiveAndEnabled() && GroupsInteractable(Object()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
  UpdateLook();
}

// Drops the press, since a control disabled while held would otherwise still show pressedColor
// when enabled again.
void Selectable::OnDisable() {
  pressed_ = false;
  UpdateLook();
}

// A press on an unusable control leaves pressed_ false, so it shows disabledColor and not
// pressedColor.
void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = IsUsable();
  UpdateLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  UpdateLook();
}

// Tests less than IsUsable: whether the component is active and enabled does not count here, so
// disabling it alone does not switch the tint to disabledColor. Unusable wins over pressed.
void Selectable::UpdateLook() {
  if (!targetGraphic) return;
  const bool usable = interactable && GroupsInteractable(Object());
  targetGraphic->stateTint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::ReadFields(FieldReader& f) {
  f.Read("interactable", interactable);
  f.Ref("targetGraphic", targetGraphic);
  f.Read("normalColor", normalColor);
  f.Read("pressedColor", pressedColor);
  f.Read("disabledColor", disabledColor);
}

// -- Button -------------------------------------------------------------------

void Button::Click() {
  // Usability is tested at the moment of the click, so a button made unusable between press and
  // release does not fire. Calls to Click from code obey the same test.
  if (IsUsable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// -- Toggle -------------------------------------------------------------------

void Toggle::Awake() {
  Selectable::Awake();
  // ReadFields leaves the group reference in pendingGroup_, and joining waits until here because
  // SetGroup has to register this toggle and may switch others off.
  if (pendingGroup_) {
    SetGroup(pendingGroup_);
    pendingGroup_ = nullptr;
  }
  UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (group_) {
    group_->Register(*this);
    // A toggle that joins while on wins over those already registered, so of two toggles loaded as
    // on, the one that joins last stays on. The others are switched off with notification.
    if (isOn_) group_->NotifyOn(*this, true);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  // The refusal applies just while the group is active and enabled and forbids an empty choice.
  // NotifyOn and SetAllTogglesOff lift it by setting allowSwitchOff for the length of their loops.
  if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this && group_->IsActiveAndEnabled()) {
    // Switching the group's only "on" toggle off is refused.
    return;
  }
  isOn_ = on;
  UpdateGraphic();
  // isOn_ is already set here, and the rest of the group goes off before this toggle's own event,
  // so its listeners find the choice settled.
  if (on && group_) group_->NotifyOn(*this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  // Written directly to isOn_, without event or group rule; Awake then updates the graphic and
  // settles the group.
  f.Read("isOn", isOn_);
  f.Ref("graphic", graphic);
  f.Ref("group", pendingGroup_);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto* t : toggles_) {
    if (t->IsOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff;
  allowSwitchOff = true;
  for (auto* t : toggles_) t->SetIsOn(false, notify);
  allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) { toggles_.push_back(&toggle); }

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

// The flag must be lifted while the others go off. If A is first in the list and on, and B is
// switched on, ActiveToggle still returns A, so A's SetIsOn(false) would be refused and both would
// stay on.
void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  const bool allow = allowSwitchOff;
  allowSwitchOff = true;
  for (auto* t : toggles_) {
    if (t != &on) t->SetIsOn(false, notify);
  }
  allowSwitchOff = allow;
}

void ToggleGroup::ReadFields(FieldReader& f) { f.Read("allowSwitchOff", allowSwitchOff); }

// -- Slider -------------------------------------------------------------------

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetValue(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping, so dragging on past an end gives no repeated events: at 1, a request
  // for 1.3 becomes 1 and stops here.
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

// The base call sets the pressed look first; then the value jumps to the pressed point without
// waiting for a drag.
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
  // The rectangle's near edge is subtracted because local coordinates start at the pivot: with r.x
  // -50, width 200 and local.x 0, t is 0.25. A rectangle without extent gives 0 and avoids a
  // division by zero. Points beyond the ends are clamped by SetValue.
  const float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0.0f)
                           : (r.width > 0 ? (local.x - r.x) / r.width : 0.0f);
  SetValue(t);
}

void Slider::UpdateVisuals() {
  if (fillRect && fillRect->Rect()) {
    auto& rect = *fillRect->Rect();
    rect.anchorMin = {0, 0};
    // The fill stretches from the parent's lower left corner to the value, so at 0.25 a horizontal
    // fill covers the left quarter. Zero sizeDelta and position make it match its anchors exactly
    // and follow a resized parent.
    rect.anchorMax = vertical ? Vector2{1, value_} : Vector2{value_, 1};
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
  }
  if (handleRect && handleRect->Rect()) {
    auto& rect = *handleRect->Rect();
    // Both anchors share the value along the slider, so the handle keeps its own sizeDelta there
    // and is centred by its pivot, while across the slider it is stretched between 0 and 1.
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
