// Slider: a value from 0 to 1 set by pressing or dragging along the
// control's width (or height when vertical); moves the fill's and the
// handle's anchors to show it. ValueChanged reports every change; templates
// bind it as "onValueChanged", passing the new value.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace engine {

class SceneObject;

class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  SceneObject* fillRect = nullptr;
  SceneObject* handleRect = nullptr;
  bool vertical = false;
  Event<float>::Sink ValueChanged() { return valueChanged_; }

  float Value() const { return value_; }
  void SetValue(float value, bool notify = true);

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { (void)event; }
  void OnDrag(const PointerEvent& event) override;
  void ReadFields(FieldReader& fields) override;

 protected:
  void Awake() override;

 private:
  void SetFromScreen(Vector2 screen);
  void UpdateVisuals();
  Event<float> valueChanged_;
  float value_ = 0.0f;
};

}  // namespace engine
