// Default2DPhysics: I2DPhysics over the engine's point queries.
#pragma once

#include "board/input/I2DPhysics.h"

// Passes each board point query unchanged to the engine's physics object, so code written against
// I2DPhysics gets the engine's own hits, order and layer filtering. It keeps only a reference, so
// the engine object must outlive this adapter.
class Default2DPhysics final : public I2DPhysics {
 public:
  explicit Default2DPhysics(const engine::Physics2D& physics) : physics_(physics) {}

  std::optional<engine::RaycastHit2D> Raycast(engine::Vector2 point) const override { return physics_.Raycast(point); }
  std::optional<engine::RaycastHit2D> Raycast(engine::Vector2 point, engine::LayerMask layerMask) const override {
    return physics_.Raycast(point, layerMask);
  }
  std::vector<engine::RaycastHit2D> RaycastAll(engine::Vector2 point, engine::LayerMask layerMask) const override {
    return physics_.RaycastAll(point, layerMask);
  }
  std::vector<engine::RaycastHit2D> RaycastAll(engine::Vector2 point) const override {
    return physics_.RaycastAll(point);
  }

 private:
  const engine::Physics2D& physics_;
};
