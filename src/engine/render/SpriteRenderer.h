// SpriteRenderer: draws a sprite in the world, centred on its object.
// World sprites are drawn in order of their material's drawing-order value
// (-1 means the default, 3000), then sortingOrder, then hierarchy order.
// A renderer may be told the sprites it will be given soon (an Animator
// tells it those of the playing clip); the render backend is asked to make
// them ready where this renderer is drawn, so that a new pose shows without
// a stall.
#pragma once

#include <vector>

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

  // The sprites this renderer will be given soon (replacing any before).
  void SetLaterSprites(std::vector<SpriteRef> later) { laterSprites_ = std::move(later); }
  const std::vector<SpriteRef>& LaterSprites() const { return laterSprites_; }

  void ReadFields(FieldReader& fields) override;

 private:
  SpriteMaterial material_;
  std::vector<SpriteRef> laterSprites_;
};

}  // namespace engine
