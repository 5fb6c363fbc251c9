// Rect: an axis-aligned rectangle given by its lower-left corner and size
// (y grows upwards, as everywhere in the engine).
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  friend bool operator==(const Rect&, const Rect&) = default;
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Rect Intersect(const Rect& o) const;
};

}  // namespace engine
