// AspectRatioFitter: resizes its UI rectangle to an aspect ratio, keeping
// either the width (the height follows) or the height (the width follows).
#pragma once

#include "engine/scene/Component.h"

class AspectRatioFitter final : public engine::Component {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1.0f;  // width / height

  // Applies the mode to the rectangle now.
  void SetLayoutHorizontal();

  void ReadFields(engine::FieldReader& fields) override;
};
