// Selectable: the base of the UI controls. A control is usable when it is
// interactable, active and enabled, and every canvas group above it is
// interactable; an unusable control swallows presses without reacting. The
// pressed and disabled looks tint the target graphic. A control keeps the
// bindings a layout template made for it (onClick, onValueChanged): their
// connections end with the control, and BoundOperations names them for
// tools that find controls by what they do.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/util/ScopedConnection.h"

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

  // "Component.Operation" for each binding, in the order they were made.
  const std::vector<std::string>& BoundOperations() const { return boundOperations_; }
  // Keeps a binding of the template field `field` (onClick) to `operation`
  // ("Component.Operation") for the control's life.
  void KeepBinding(const std::string& field, std::string operation, ScopedConnection connection);
  // Ends the bindings of a field: an override binds it anew.
  void DropBindings(const std::string& field);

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
  struct Binding {
    std::string field;
    ScopedConnection connection;
  };
  std::vector<std::string> boundOperations_;  // one per binding, in step
  std::vector<Binding> bindings_;
};

}  // namespace engine
