/*
 * Fits an image's rect to the screen once, in Start, using the references Awake looked up; other
 * callers can repeat it through Fit. Each pass stretches the rect over its parent first and then
 * lets the optional AspectRatioFitter adjust it.
 */
#include "board/views/ImageScreenFitter.h"

#include "board/views/AspectRatioFitter.h"
#include "board/views/InGameCameraFitter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace Utility {

void ImageScreenFitter::Awake() {
  _transform = Object().Rect();
  _aspectRatioFitter = Object().GetComponent<AspectRatioFitter>();
}

void ImageScreenFitter::Start() {
  const engine::Vector2 screen = GetScene().ScreenSize();
  Fit(screen.x, screen.y);
}

void ImageScreenFitter::Fit(float width, float height) {
  // Twice: the second pass starts from the stretched size the first one set.
  FitOnce(width, height);
  FitOnce(width, height);
}

void ImageScreenFitter::FitOnce(float width, float height) {
  if (!_transform || height <= 0.0f) return;
  // Anchors on the parent's corners with a zero sizeDelta make the rect exactly as large as its
  // parent.
  _transform->anchorMin = {0.0f, 0.0f};
  _transform->anchorMax = {1.0f, 1.0f};
  _transform->pivot = {0.5f, 0.5f};
  _transform->anchoredPosition = {0.0f, 0.0f};
  _transform->sizeDelta = {0.0f, 0.0f};
  if (!_aspectRatioFitter) return;
  // A 1536 by 2048 screen has aspect 0.75 and takes this branch; 1080 by 1920 has 0.5625 and takes
  // the other.
  if (width / height > InGameCameraFitter::WideAspect) {
    _aspectRatioFitter->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
    _aspectRatioFitter->aspectRatio = 0.001f;
  } else {
    _aspectRatioFitter->aspectMode = AspectRatioFitter::AspectMode::HeightControlsWidth;
    _aspectRatioFitter->aspectRatio = 1.0f;
  }
  _aspectRatioFitter->SetLayoutHorizontal();
}

}  // namespace Utility
