/*
 * Samples the easing curves through Evaluate: a table gives one inner point for each curve it
 * lists, and a loop over the enum's numbers checks both ends. ParseEase is tried with one known
 * and one unknown name.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

TEST(Ease, CurvesHitKnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // For example InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375; the back and elastic rows leave the
  // range 0 to 1.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.1f, 1.25f},    {Ease::InElastic, 0.9f, -0.25f},   {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 2e-3) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so a curve declared after InOutElastic would not be reached.
  for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0.0f), 0.0f) << i;
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1.0f), 1.0f) << i;
  }
  EXPECT_EQ(engine::ParseEase("OutBack"), Ease::OutBack);
  EXPECT_FALSE(engine::ParseEase("Sideways").has_value());
}
