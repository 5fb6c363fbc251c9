// BoardPicking: a finger's screen position on the board, through the board
// camera of the active map. Shared by drag-and-drop and the boosters.
#pragma once

#include <optional>

#include "engine/math/Vector.h"

class IMap;

namespace BoardPicking {

// The world point under the screen position; none without a map or camera.
std::optional<engine::Vector3> TouchToWorld(const IMap* map, engine::Vector2 screen);

inline engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace BoardPicking
