/*
 * Maps a progress value to an eased one along a chosen curve, and turns curve names from text into
 * the enum that selects the curve. The curve function is stateless: it pins the ends first, then
 * computes one closed formula per curve, with the three bounce curves sharing one helper. The name
 * lookup is independent of it and reads a constant table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1.0f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. For t = 0.5 the second applies: 0.5 - 0.5455 = -0.0455, squared times 7.5625 is
// 0.0156, plus 0.75 gives 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Pinning the ends makes them exact where a formula only comes close: InExpo at 0 would give
  // 2^-10, about 0.001. Between the ends, results may leave 0..1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack:
      // Dips below zero before rising: t = 0.5 gives 0.338 - 0.425, about -0.088.
      return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack:
      return 1.0f + BackC3 * std::pow(t - 1.0f, 3.0f) + BackC1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f
                 ? (std::pow(2.0f * t, 2.0f) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                 : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) + 2.0f) / 2.0f;
    case Ease::InBounce:
      // The Out curve turned by half a revolution: time and value are both reversed.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      const float c5 = 2.0f * Pi / 4.5f;
      // The halves meet at 0.5, because at t = 0.5 the sine's argument is -1.125 * c5, or -Pi/2.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
    }
  }
  // Reached only by a value matching no case, which then behaves as Linear.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  // Keep the size equal to the number of entries: spare elements would hold empty text and match
  // an empty name.
  static const std::array<std::pair<std::string_view, Ease>, 22> names{{
      {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
      {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
      {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},     {"InBack", Ease::InBack},
      {"OutBack", Ease::OutBack},         {"InOutBack", Ease::InOutBack},
      {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce}, {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
  }};
  for (const auto& [text, ease] : names) {
    // Exact, case-sensitive match, so "inquad" yields nullopt.
    if (text == name) return ease;
  }
  return std::nullopt;
}

}  // namespace engine
