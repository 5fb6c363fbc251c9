// ContentSizeFitter: sizes its own object's rectangle to its content on the
// axes it fits -- to the minimum or preferred size that a layout group on the
// same object measures from its children (a LayoutElement on the object
// overrides what it sets). The rectangle grows and shrinks about its pivot,
// so a scroll view's content with its pivot at the top grows downwards as
// rows are added, and the scroll range is exactly the rows. It runs in the
// layout pass with the group (see LayoutGroup.h) and, inside a group that
// sizes the object too, has the last word.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  static constexpr std::array<std::pair<std::string_view, FitMode>, 3> FitNames{{
      {"Unconstrained", FitMode::Unconstrained},
      {"MinSize", FitMode::MinSize},
      {"PreferredSize", FitMode::PreferredSize},
  }};

  FitMode horizontalFit = FitMode::Unconstrained;  // Unconstrained: the width is left alone
  FitMode verticalFit = FitMode::Unconstrained;

  FitMode FitOf(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
  bool Fits(int axis) const { return FitOf(axis) != FitMode::Unconstrained; }
  // The size the axis gets: the measured one when fitted, else the current.
  float TargetSize(int axis) const;
  // Sizes the rectangle now.
  void Fit();

  void ReadFields(FieldReader& fields) override;

 protected:
  void LateUpdate() override;

 private:
  friend bool UpdateLayout(SceneObject& root);
  std::uint64_t signature_ = 0;  // of the layout inputs at the last pass
};

}  // namespace engine
