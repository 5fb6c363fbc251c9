// Toggle and ToggleGroup: an on/off control. In a group at most one toggle
// is on; unless the group allows switching off, clicking the toggle that is
// on keeps it on. onValueChanged reports every change of isOn.
#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // shown while on (the check mark)
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;
  void ReadFields(FieldReader& fields) override;

 protected:
  void Awake() override;
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  void UpdateGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
  ToggleGroup* pendingGroup_ = nullptr;
};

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
