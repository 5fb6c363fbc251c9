// ToggleSpriteSwap: the toggle's picture follows its state -- OnSprite while
// on, OffSprite while off -- from creation on and on every change. Its
// toggle calls ShowSprite by a template binding
// ("onValueChanged": "ToggleSpriteSwap.ShowSprite").
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class ToggleSpriteSwap final : public engine::Component {
 public:
  // Authored.
  engine::SpriteRef OffSprite;
  engine::SpriteRef OnSprite;
  engine::Image* image = nullptr;  // default: the toggle's target graphic

  void ShowSprite(bool on);

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Awake() override;
};
