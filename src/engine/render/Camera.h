// Camera: the orthographic camera that shows the world. orthographicSize is
// half the visible height in world units; the camera's object position is
// the centre of the view. Screen positions are pixels from the lower-left
// corner. The first active camera in hierarchy order is the main camera.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera final : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.07f, 0.125f, 0.227f, 1.0f};

  Vector3 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector3 world) const;
  // Pixels per world unit at the current screen size.
  float PixelsPerUnit() const;

  void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
