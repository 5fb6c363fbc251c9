// Utility::InGameCameraFitter: sizes the board camera to the screen's
// aspect ratio once, when it starts: Min.x world units across on narrow
// screens (aspect up to 0.65), Max.x on wider ones. FitBoard also keeps a
// whole board in view (a wide or long cabin widens the view) and centres the
// camera on it.
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Utility {

class InGameCameraFitter final : public engine::Component {
 public:
  static constexpr float WideAspect = 0.65f;

  // Authored.
  engine::Camera* Cam = nullptr;
  engine::Vector2 Min{20.0f, 0.0f};
  engine::Vector2 Max{26.0f, 0.0f};
  // World units kept free above and below the board (for the phase screens).
  float verticalMargin = 7.0f;

  void Fit(float width, float height);
  // Centre and board size in world units; refits at the current screen size.
  void FitBoard(engine::Vector2 centre, engine::Vector2 size);

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool hasBoard_ = false;
  engine::Vector2 boardSize_;
};

}  // namespace Utility
