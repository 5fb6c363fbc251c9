// CameraRenderTexture: the board camera's full-screen effect. Our effect is
// a soft vignette: the picture `Mat` is stretched over the camera's whole
// view every frame, above the board and below the screens' UI.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class CameraRenderTexture final : public engine::Component {
 public:
  static constexpr int EffectDrawingOrder = 4500;

  // Authored.
  engine::SpriteRef Mat;
  float strength = 1.0f;  // opacity of the effect

  engine::SpriteRenderer* Overlay() const { return overlay_; }

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Cover();

  engine::Camera* camera_ = nullptr;
  engine::SpriteRenderer* overlay_ = nullptr;
};
