// DarkeningWithHoles: a darkening over its own rectangle that leaves out the
// rectangles of its shown `holes` (the tutorial's spotlights, whose pictures
// draw the rounded edge of the hole in the same colour). Every frame it lays
// plain coloured bands around the holes, so any number of holes may move
// and grow without a mask.
//
// Template fields: `holes` (objects with UI rectangles), `color` (the
// darkening, "#0b1430c7" unless set).
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

class DarkeningWithHoles final : public engine::Component {
 public:
  std::vector<engine::SceneObject*> holes;
  engine::Color color{0.043f, 0.078f, 0.188f, 0.78f};

  // The bands of the last frame, in this object's local space (for tests).
  const std::vector<engine::Rect>& Bands() const { return bands_; }

  // The parts of `area` outside every hole, as rectangles that do not overlap.
  static std::vector<engine::Rect> Subtract(const engine::Rect& area, const std::vector<engine::Rect>& holes);

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void LateUpdate() override;

 private:
  std::vector<engine::SceneObject*> pool_;
  std::vector<engine::Rect> bands_;
};
