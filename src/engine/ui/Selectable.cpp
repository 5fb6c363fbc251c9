/*
 * Tracks whether a control is pressed and usable, and writes the matching tint to its target
 * graphic. Pointer events and OnDisable change pressed_ and then call UpdateLook, which LateUpdate
 * also calls, so a canvas group changed higher up shows without any notice to the control.
 * Template bindings are held here too, in two parallel vectors.
 */
#include "engine/ui/Selectable.h"

#include <cstddef>
#include <utility>

#include "engine/assets/FieldReader.h"
#include "engine/render/CanvasGroup.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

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

void Selectable::KeepBinding(const std::string& field, std::string operation, ScopedConnection connection) {
  // Both vectors grow together, since DropBindings erases by a shared index.
  boundOperations_.push_back(std::move(operation));
  bindings_.push_back({field, std::move(connection)});
}

void Selectable::DropBindings(const std::string& field) {
  // Runs backwards so that an erase shifts only entries already checked. Erasing the binding
  // destroys its ScopedConnection.
  for (size_t i = bindings_.size(); i-- > 0;) {
    if (bindings_[i].field != field) continue;
    bindings_.erase(bindings_.begin() + static_cast<std::ptrdiff_t>(i));
    boundOperations_.erase(boundOperations_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
  UpdateLook();
}

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateLook();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = IsUsable();
  UpdateLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  UpdateLook();
}

void Selectable::UpdateLook() {
  if (!targetGraphic) return;
  const bool usable = interactable && GroupsInteractable(Object());
  // Disabled wins over pressed, so a control made unusable while held shows the disabled colour at
  // once.
  targetGraphic->stateTint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::ReadFields(FieldReader& f) {
  f.Read("interactable", interactable);
  f.Ref("targetGraphic", targetGraphic);
  f.Read("normalColor", normalColor);
  f.Read("pressedColor", pressedColor);
  f.Read("disabledColor", disabledColor);
}

}  // namespace engine
