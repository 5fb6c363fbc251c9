// DisabledButtonMaterial: gives a button's image its disabled look while the
// button is not usable. The engine draws no materials, so the look is an
// authored sprite (`material`, the greyed art of the button) and tint
// (`materialColor`); while the button is usable the image shows the sprite
// and tint it had when the button was made. Checked every frame, so a
// button made unusable by code or by a canvas group above it follows.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class DisabledButtonMaterial final : public engine::Component {
 public:
  // Authored.
  engine::SpriteRef material;                            // none: the normal sprite stays
  engine::Color materialColor = engine::Color::White();  // tint of the disabled look

  // The button on the same object, found when the component wakes.
  engine::Button* button = nullptr;

  bool ShowsDisabledLook() const { return disabledShown_; }

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply(bool disabled);

  engine::Image* image_ = nullptr;
  engine::SpriteRef normalSprite_;
  engine::Color normalColor_ = engine::Color::White();
  bool disabledShown_ = false;
};
