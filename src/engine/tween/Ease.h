// Ease: the standard easing curves. Evaluate maps progress 0..1 to eased
// progress; every curve gives 0 at 0 and 1 at 1 (back and elastic overshoot
// in between).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic
};

float Evaluate(Ease ease, float t);
// By name as templates write it ("OutBack").
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
