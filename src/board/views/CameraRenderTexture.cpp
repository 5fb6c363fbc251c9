/*
 * Puts a child sprite under the camera's object in Awake and refits it to the orthographic view in
 * each LateUpdate. Picture and opacity are copied again as well, so later changes to Mat or
 * strength show.
 */
#include "board/views/CameraRenderTexture.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

void CameraRenderTexture::ReadFields(engine::FieldReader& fields) {
  fields.Asset("Mat", Mat);
  fields.Read("strength", strength);
}

void CameraRenderTexture::Awake() {
  camera_ = Object().GetComponent<engine::Camera>();
  auto& effect = GetScene().CreateObject("ScreenEffect", &Object());
  overlay_ = &effect.AddComponent<engine::SpriteRenderer>();
  overlay_->sprite = Mat;
  overlay_->Material().drawingOrder = EffectDrawingOrder;
  overlay_->color.a = strength;
  Cover();
}

void CameraRenderTexture::LateUpdate() { Cover(); }

void CameraRenderTexture::Cover() {
  if (!camera_ || !overlay_) return;
  const engine::Vector2 screen = GetScene().ScreenSize();
  const float height = camera_->orthographicSize * 2.0f;
  // With orthographicSize 10 on a 1080 by 1920 screen, height is 20 and width 11.25. A zero screen
  // height gives a square instead of a division by zero.
  const float width = screen.y > 0.0f ? height * screen.x / screen.y : height;
  overlay_->size = {width, height};
  overlay_->sprite = Mat;
  overlay_->color.a = strength;
}
