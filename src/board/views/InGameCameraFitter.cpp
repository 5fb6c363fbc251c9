#include "board/views/InGameCameraFitter.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Utility {

void InGameCameraFitter::ReadFields(engine::FieldReader& fields) {
  fields.Ref("Cam", Cam);
  fields.Read("Min", Min);
  fields.Read("Max", Max);
  fields.Read("verticalMargin", verticalMargin);
}

void InGameCameraFitter::Awake() {
  if (!Cam) Cam = Object().GetComponent<engine::Camera>();
}

void InGameCameraFitter::Start() {
  const engine::Vector2 screen = GetScene().ScreenSize();
  Fit(screen.x, screen.y);
}

void InGameCameraFitter::Fit(float width, float height) {
  if (!Cam || width <= 0.0f || height <= 0.0f) return;
  const float aspect = width / height;
  float across = aspect > WideAspect ? Max.x : Min.x;
  if (hasBoard_) across = std::max(across, boardSize_.x);
  float halfHeight = across * height / width * 0.5f;
  // A long cabin widens the view until it fits from top to bottom.
  if (hasBoard_) halfHeight = std::max(halfHeight, boardSize_.y / 2.0f + verticalMargin);
  Cam->orthographicSize = halfHeight;
}

void InGameCameraFitter::FitBoard(engine::Vector2 centre, engine::Vector2 size) {
  hasBoard_ = true;
  boardSize_ = size;
  const engine::Vector3 at = Object().Position();
  Object().SetPosition({centre.x, centre.y, at.z});
  const engine::Vector2 screen = GetScene().ScreenSize();
  Fit(screen.x, screen.y);
}

}  // namespace Utility
