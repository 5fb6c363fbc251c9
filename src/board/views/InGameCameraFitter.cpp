#include "board/views/InGameCameraFitter.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Utility {

void InGameCameraFitter::ReadFields(engine::FieldReader& fields) {
  fields.Ref("Cam", Cam);
  fields.Read("Min", Min);
  fields.Read("Max", Max);
  fields.Read("verticalMargin", verticalMargin);
  fields.Read("bandPadding", bandPadding);
}

void InGameCameraFitter::Inject(engine::Container& container) {
  if (container.IsBound<BoardFreeBand>()) freeBand_ = &container.Resolve<BoardFreeBand>();
}

void InGameCameraFitter::Awake() {
  if (!Cam) Cam = Object().GetComponent<engine::Camera>();
}

void InGameCameraFitter::Start() {
  const engine::Vector2 screen = GetScene().ScreenSize();
  Fit(screen.x, screen.y);
}

// After the frame's layout: a window resized, a screen shown or a door
// button hidden moves the band.
void InGameCameraFitter::LateUpdate() {
  const engine::Vector2 screen = GetScene().ScreenSize();
  const auto band = freeBand_ ? freeBand_->FreeBand(screen) : std::nullopt;
  if (screen != fittedScreen_ || band != fittedBand_) Fit(screen.x, screen.y);
}

void InGameCameraFitter::Fit(float width, float height) {
  if (!Cam || width <= 0.0f || height <= 0.0f) return;
  fittedScreen_ = {width, height};
  fittedBand_ = freeBand_ ? freeBand_->FreeBand(fittedScreen_) : std::nullopt;
  if (hasBoard_ && fittedBand_) {
    FitIntoBand(width, height, *fittedBand_);
    return;
  }
  const float aspect = width / height;
  float across = aspect > WideAspect ? Max.x : Min.x;
  if (hasBoard_) across = std::max(across, boardSize_.x);
  float halfHeight = across * height / width * 0.5f;
  // A long cabin widens the view until it fits from top to bottom.
  if (hasBoard_) halfHeight = std::max(halfHeight, boardSize_.y / 2.0f + verticalMargin);
  Cam->orthographicSize = halfHeight;
  const engine::Vector3 at = Object().Position();
  if (hasBoard_) Object().SetPosition({boardCentre_.x, boardCentre_.y, at.z});
}

void InGameCameraFitter::FitIntoBand(float width, float height, const BoardFreeBand::Band& band) {
  const float across = std::max(width / height > WideAspect ? Max.x : Min.x, boardSize_.x);
  const float padding = bandPadding * GetScene().CanvasScale();
  const float room = std::max(band.top - band.bottom - 2.0f * padding, 1.0f);
  const float left = std::max(band.left, 0.0f);
  const float right = std::min(band.right, width);
  // Beside a side panel the cabin keeps clear of it as of the bars.
  const float columns = right < width ? std::max(right - left - 2.0f * padding, 1.0f) : right - left;
  // Pixels per world unit: as large as the width allows, as small as the band needs.
  float pixelsPerUnit = columns / across;
  if (boardSize_.y > 0.0f) pixelsPerUnit = std::min(pixelsPerUnit, room / boardSize_.y);
  Cam->orthographicSize = height / (2.0f * pixelsPerUnit);
  // The board's centre goes to the band's centre.
  const float offset = ((band.bottom + band.top) / 2.0f - height / 2.0f) / pixelsPerUnit;
  const float sideways = ((left + right) / 2.0f - width / 2.0f) / pixelsPerUnit;
  const engine::Vector3 at = Object().Position();
  Object().SetPosition({boardCentre_.x - sideways, boardCentre_.y - offset, at.z});
}

void InGameCameraFitter::FitBoard(engine::Vector2 centre, engine::Vector2 size) {
  hasBoard_ = true;
  boardCentre_ = centre;
  boardSize_ = size;
  const engine::Vector2 screen = GetScene().ScreenSize();
  Fit(screen.x, screen.y);
}

}  // namespace Utility
