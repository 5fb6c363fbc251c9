// ToggleGroup: keeps at most one of its toggles on. Unless the group allows
// switching off, clicking the toggle that is on keeps it on.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  void ReadFields(FieldReader& fields) override;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyOn(Toggle& toggle, bool notify);

  std::vector<Toggle*> toggles_;
};

}  // namespace engine
