// LoadingSpinner: turns its object round without end while it is shown, for
// a "please wait" mark; hidden, it stops and stands upright again.
//
// Template field: `degreesPerSecond` (default 270; clockwise).
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class LoadingSpinner final : public engine::Component {
 public:
  float degreesPerSecond = 270.0f;

  void ReadFields(engine::FieldReader& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TweenRef turn_;
};
