// Image: a UI graphic that fills its rectangle with a sprite (or with its
// colour when it has none).
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace engine {

class Image final : public Graphic {
 public:
  SpriteRef sprite;             // none: a plain coloured rectangle
  bool preserveAspect = false;  // fit the sprite inside the rectangle

  // Sizes the rectangle to the sprite's pixels (canvas units).
  void SetNativeSize();
  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
