// BoxCollider2D: a rectangle in its object's local space (centred on
// offset, size in local units) that 2D point queries can hit. Follows the
// object's position, rotation and scale.
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider2D final : public Component {
 public:
  Vector2 size{1.0f, 1.0f};
  Vector2 offset{0.0f, 0.0f};

  bool ContainsWorldPoint(Vector2 point) const;
  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
