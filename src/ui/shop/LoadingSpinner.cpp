/*
 * Starts an endless tween on enable and kills it on disable, so that a hidden object has none
 * running.
 */
#include "ui/shop/LoadingSpinner.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"

void LoadingSpinner::ReadFields(engine::FieldReader& fields) { fields.Read("degreesPerSecond", degreesPerSecond); }

void LoadingSpinner::OnEnable() {
  if (degreesPerSecond == 0.0f) return;
  Object().SetLocalRotation(0.0f);
  // The sign picks the direction and the magnitude the time per turn: 270 gives 360 / 270, about
  // 1.33 s. Zero has returned above, before this division.
  turn_ = GetEngine().Tweens().Rotate(Object(), degreesPerSecond > 0 ? -360.0f : 360.0f,
                                      360.0 / std::abs(static_cast<double>(degreesPerSecond)));
  turn_->SetEase(engine::Ease::Linear)
      .SetRelative()
      .SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Incremental);
}

void LoadingSpinner::OnDisable() {
  if (turn_) turn_->Kill();
  turn_.reset();
  Object().SetLocalRotation(0.0f);
}
