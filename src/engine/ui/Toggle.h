// Toggle: an on/off control, alone or in a ToggleGroup (at most one toggle
// of a group is on). ValueChanged reports every change of isOn; templates
// bind it as "onValueChanged", passing the new state.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // shown while on (the check mark)
  Event<bool>::Sink ValueChanged() { return valueChanged_; }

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
  Event<bool> valueChanged_;
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
  ToggleGroup* pendingGroup_ = nullptr;
};

}  // namespace engine
