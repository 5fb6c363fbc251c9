// Vector2 and Vector3: plain float vectors for positions and deltas.
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Components are compared exactly, without tolerance, so values reached by different arithmetic
  // may differ by rounding.
  friend bool operator==(const Vector2&, const Vector2&) = default;
  Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The squares are summed before the root: (3, 4) gives 25, then 5. Very large components can
  // overflow to infinity.
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // As in Vector2 the comparison is exact, and z counts too.
  friend bool operator==(const Vector3&, const Vector3&) = default;
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

}  // namespace engine
