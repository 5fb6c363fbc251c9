// Selectable: the base of the UI controls. A control is usable when it is
// interactable, active and enabled, and every canvas group above it is
// interactable; an unusable control swallows presses without reacting. The
// pressed and disabled looks tint the target graphic.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // default: a graphic on this object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsUsable() const;
  bool IsPressed() const { return pressed_; }
  void SetInteractable(bool value) {
    interactable = value;
    UpdateLook();
  }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void ReadFields(FieldReader& fields) override;

 protected:
  void Awake() override;
  void LateUpdate() override { UpdateLook(); }
  void OnDisable() override;
  void UpdateLook();

 private:
  bool pressed_ = false;
};

}  // namespace engine
