// SpriteRenderer: draws a sprite in the world, centred on its object.
// World sprites are drawn in order of their material's drawing-order value
// (-1 means the default, 3000), then sortingOrder, then hierarchy order.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// The material-like state shared by a renderer's draws.
struct SpriteMaterial {
  static constexpr int DefaultDrawingOrder = 3000;
  int drawingOrder = -1;        // -1: DefaultDrawingOrder
  Color tint = Color::White();  // multiplied with the renderer's colour

  int EffectiveDrawingOrder() const { return drawingOrder < 0 ? DefaultDrawingOrder : drawingOrder; }
};

class SpriteRenderer final : public Component {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  Vector2 size{0.0f, 0.0f};  // world units; zero: the sprite's own size
  bool flipX = false;

  SpriteMaterial& Material() { return material_; }
  const SpriteMaterial& Material() const { return material_; }
  Vector2 DrawSize() const;

  void ReadFields(FieldReader& fields) override;

 private:
  SpriteMaterial material_;
};

}  // namespace engine
