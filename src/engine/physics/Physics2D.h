// Physics2D: point queries over the enabled box colliders of active
// objects. Hits come front-most first: lower world depth (z) first -- the
// camera looks along +z -- and, at equal depth, later in hierarchy order
// (drawn on top) first.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Layers.h"

namespace engine {

class BoxCollider2D;
class Scene;
class SceneObject;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  SceneObject* object = nullptr;
  Vector2 point;
};

class Physics2D final {
 public:
  explicit Physics2D(Scene& scene) : scene_(scene) {}

  std::optional<RaycastHit2D> Raycast(Vector2 point, LayerMask mask = LayerMask::All()) const;
  std::vector<RaycastHit2D> RaycastAll(Vector2 point, LayerMask mask = LayerMask::All()) const;

 private:
  Scene& scene_;
};

}  // namespace engine
