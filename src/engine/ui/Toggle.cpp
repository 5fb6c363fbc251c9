/*
 * Holds an on/off state and keeps its group informed. Clicks pass through SetIsOn, which may
 * refuse, then updates the graphic, has the group switch the others off, and raises this toggle's
 * event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
  Selectable::Awake();
  if (pendingGroup_) {
    // ReadFields only stores the group; joining goes through SetGroup so that the toggle is
    // registered.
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
    // A toggle that joins while on switches off the one that was on before.
    if (isOn_) group_->NotifyOn(*this, true);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this && group_->IsActiveAndEnabled()) {
    // Switching the group's only "on" toggle off is refused.
    return;
  }
  isOn_ = on;
  UpdateGraphic();
  if (on && group_) group_->NotifyOn(*this, notify);
  if (notify) valueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f.Read("isOn", isOn_);
  f.Ref("graphic", graphic);
  f.Ref("group", pendingGroup_);
}

}  // namespace engine
