/*
 * Swaps a button's picture by polling: LateUpdate compares the button's usability with the look
 * last applied and calls Apply only on a change. Awake must record the normal sprite and tint
 * before its own first check, which may already overwrite them.
 */
#include "board/screens/DisabledButtonMaterial.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void DisabledButtonMaterial::ReadFields(engine::FieldReader& f) {
  f.Asset("material", material);
  f.Read("materialColor", materialColor);
}

void DisabledButtonMaterial::Awake() {
  button = Object().GetComponent<engine::Button>();
  if (button) image_ = dynamic_cast<engine::Image*>(button->targetGraphic);
  // Falls back to the object's own image when the button's target graphic is missing or not an
  // image.
  if (!image_) image_ = Object().GetComponent<engine::Image>();
  if (image_) {
    normalSprite_ = image_->sprite;
    normalColor_ = image_->color;
  }
  LateUpdate();
}

void DisabledButtonMaterial::LateUpdate() {
  if (!button || !image_) return;
  const bool disabled = !button->IsUsable();
  if (disabled != disabledShown_) Apply(disabled);
}

void DisabledButtonMaterial::Apply(bool disabled) {
  disabledShown_ = disabled;
  if (disabled) {
    if (material) image_->sprite = material;
    image_->color = materialColor;
  } else {
    image_->sprite = normalSprite_;
    image_->color = normalColor_;
  }
}
