// Affine2: a 2D affine transform (rotation, scale, translation) as the
// scene's world transforms use it; the depth axis is carried separately.
#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

struct Affine2 {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 TRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
    const float radians = rotationDegrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    const float det = Determinant();
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Rotation of the x axis in degrees.
  float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
};

}  // namespace engine
