// Utility::ImageScreenFitter: lets a full-screen image cover the screen at
// any aspect ratio: stretched over its parent, then on wide screens
// (aspect above 0.65) the width rules, on narrow ones the height.
#pragma once

#include "engine/scene/Component.h"

class AspectRatioFitter;
namespace engine {
class RectTransform;
}

namespace Utility {

class ImageScreenFitter final : public engine::Component {
 public:
  void Fit(float width, float height);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FitOnce(float width, float height);

  AspectRatioFitter* _aspectRatioFitter = nullptr;
  engine::RectTransform* _transform = nullptr;
};

}  // namespace Utility
