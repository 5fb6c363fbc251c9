// Forward declarations of engine objects that game records refer to by
// pointer without needing their definitions.
#pragma once

#include <memory>

namespace engine {
class SceneObject;
class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;
}  // namespace engine
