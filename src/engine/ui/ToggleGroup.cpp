/*
 * Enforces the single "on" toggle for its registered members. Toggles report through NotifyOn
 * after turning on, and the group answers by calling SetIsOn(false) on the others.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto* t : toggles_) {
    if (t->IsOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff;
  // Without this, SetIsOn would refuse to switch off the active toggle of an enabled group.
  allowSwitchOff = true;
  for (auto* t : toggles_) t->SetIsOn(false, notify);
  allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) { toggles_.push_back(&toggle); }

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  const bool allow = allowSwitchOff;
  // Two toggles are on at this point, and ActiveToggle may return the older one, whose switch-off
  // would be refused.
  allowSwitchOff = true;
  for (auto* t : toggles_) {
    if (t != &on) t->SetIsOn(false, notify);
  }
  allowSwitchOff = allow;
}

void ToggleGroup::ReadFields(FieldReader& f) { f.Read("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
