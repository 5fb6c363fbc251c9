// I2DPhysics: which board elements lie under a world point (point queries
// against the views' 2D colliders). Hits come front-most first.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"

class I2DPhysics {
 public:
  virtual ~I2DPhysics() = default;
  virtual std::optional<engine::RaycastHit2D> Raycast(engine::Vector2 point) const = 0;
  virtual std::optional<engine::RaycastHit2D> Raycast(engine::Vector2 point, engine::LayerMask layerMask) const = 0;
  virtual std::vector<engine::RaycastHit2D> RaycastAll(engine::Vector2 point, engine::LayerMask layerMask) const = 0;
  virtual std::vector<engine::RaycastHit2D> RaycastAll(engine::Vector2 point) const = 0;
};
