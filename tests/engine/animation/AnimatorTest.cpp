// The animation component: keyframe interpolation and steps, loops, speed,
// normalised start times, replay rules, and clips read from a template.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestGame.h"

namespace {

engine::SpriteRef MakeSprite() {
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Png, std::vector<unsigned char>{}, 10, 10);
}

// Members are initialised in declaration order, which matters here: the engine takes the loop, the
// objects come from the engine's scene, and the renderer is added to the body.
class AnimatorTest : public ::testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  engine::SceneObject& root = engine.GetScene().CreateObject("Root");
  engine::SceneObject& body = engine.GetScene().CreateObject("Body", &root);
  engine::SpriteRenderer& renderer = body.AddComponent<engine::SpriteRenderer>();
  engine::SpriteRef first = MakeSprite();
  engine::SpriteRef second = MakeSprite();

  // Adds a new Animator on every call, so a test calls it once. WALK loops over one second, RISE
  // runs once over two, and neither starts until a test plays it.
  engine::Animator& Make() {
    auto& animator = root.AddComponent<engine::Animator>();
    engine::AnimationClip walk{"WALK", 1.0f, true, {}};
    // The body climbs from 0 to 1 in the first half second and returns in the second, so y is 0.5
    // at both 0.25 and 0.75.
    walk.tracks.push_back(
        {"Body",
         engine::AnimatedProperty::Position,
         engine::Ease::Linear,
         {{0.0f, engine::Vector3{0, 0, 0}}, {0.5f, engine::Vector3{0, 1, 0}}, {1.0f, engine::Vector3{0, 0, 0}}}});
    walk.tracks.push_back(
        {"Body", engine::AnimatedProperty::Sprite, engine::Ease::Linear, {{0.0f, first}, {0.5f, second}}});
    animator.AddClip(walk);
    engine::AnimationClip rise{"RISE", 2.0f, false, {}};
    // An empty path aims the track at the animator's own object, here the root.
    rise.tracks.push_back(
        {"", engine::AnimatedProperty::Rotation, engine::Ease::Linear, {{0.0f, 0.0f}, {2.0f, 90.0f}}});
    // The last alpha key comes a second before the clip ends, so the value has to hold from there
    // on.
    rise.tracks.push_back(
        {"Body", engine::AnimatedProperty::Alpha, engine::Ease::Linear, {{0.0f, 0.0f}, {1.0f, 1.0f}}});
    animator.AddClip(rise);
    return animator;
  }
};

}  // namespace

TEST_F(AnimatorTest, TransformsInterpolateAndSpritesStep) {
  auto& animator = Make();
  ASSERT_TRUE(animator.Play("WALK"));
  // Play applies the clip's state at time 0 at once, before any Advance.
  EXPECT_EQ(renderer.sprite, first);
  // Halfway between the keys at 0 and 0.5 the position is blended, but the sprite stays on the
  // earlier key until the next one is reached.
  animator.Advance(0.25f);
  EXPECT_NEAR(body.LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(renderer.sprite, first);
  animator.Advance(0.5f);  // 0.75
  EXPECT_NEAR(body.LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(renderer.sprite, second);
  animator.Advance(0.5f);  // 1.25 wraps to 0.25
  EXPECT_NEAR(animator.NormalisedTime(), 0.25f, 1e-5f);
  EXPECT_EQ(renderer.sprite, first);
  EXPECT_FALSE(animator.IsFinished());
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopHoldsItsLastFrame) {
  auto& animator = Make();
  animator.Play("RISE");
  animator.Advance(1.0f);
  // One second is half of the two-second turn, so 90 degrees gives 45.
  EXPECT_NEAR(root.LocalRotation(), 45.0f, 1e-4f);
  EXPECT_NEAR(renderer.color.a, 1.0f, 1e-5f);
  // Runs far past the end: 1 + 5 seconds is clamped to the clip's length of 2.
  animator.Advance(5.0f);
  EXPECT_NEAR(root.LocalRotation(), 90.0f, 1e-4f);
  EXPECT_TRUE(animator.IsFinished());
  EXPECT_FLOAT_EQ(animator.NormalisedTime(), 1.0f);
}

TEST_F(AnimatorTest, SpeedNormalisedStartsAndReplayRules) {
  auto& animator = Make();
  animator.speed = 2.0f;
  // The start is a fraction of the clip's length, and the pose is applied immediately. WALK lasts
  // one second, so 0.5 is also its key at half a second, where y is 1.
  animator.PlayFrom("WALK", 0.5f);
  EXPECT_NEAR(body.LocalPosition().y, 1.0f, 1e-5f);
  animator.Advance(0.125f);  // 0.25 s of clip at speed 2
  EXPECT_NEAR(animator.NormalisedTime(), 0.75f, 1e-5f);
  // Asking for the state already playing changes nothing; PlayFrom jumps.
  EXPECT_TRUE(animator.Play("WALK"));
  EXPECT_NEAR(animator.NormalisedTime(), 0.75f, 1e-5f);
  animator.PlayFrom("WALK", 0.0f);
  EXPECT_NEAR(animator.NormalisedTime(), 0.0f, 1e-5f);
  // Another state starts from its beginning; an unknown one changes nothing.
  animator.Play("RISE");
  EXPECT_EQ(animator.CurrentState(), "RISE");
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
  EXPECT_FALSE(animator.Play("FLY"));
  EXPECT_EQ(animator.CurrentState(), "RISE");
}

TEST_F(AnimatorTest, EngineFramesAdvanceTheState) {
  auto& animator = Make();
  animator.Play("RISE");
  testsupport::RunFrames(loop, 30);  // one second at 30 frames per second
  // A frame lasts about 0.033 s, so the tolerance allows the count to be off by one frame.
  EXPECT_NEAR(animator.StateTime(), 1.0f, 0.05f);
}

TEST(AnimatorTemplate, ClipsAreReadFromTheTemplateAndBadClipsAreReported) {
  // The Animator type has to be registered before a template that names it is instantiated.
  engine::RegisterAnimationComponents();
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  // Each key is a pair of time and value, so the part rises to y = 2 at one second and is back at
  // 0 after two.
  const nlohmann::json good = {{"root",
                                {{"name", "Thing"},
                                 {"components",
                                  {{{"type", "Animator"},
                                    {"speed", 1.5},
                                    {"defaultState", "BOB"},
                                    {"clips",
                                     {{{"name", "BOB"},
                                       {"length", 2.0},
                                       {"tracks",
                                        {{{"path", "Part"},
                                          {"property", "position"},
                                          {"ease", "InOutSine"},
                                          {"keys", {{0, {0, 0, 0}}, {1, {0, 2, 0}}, {2, {0, 0, 0}}}}}}}}}}}}},
                                 {"children", {{{"name", "Part"}}}}}}};
  std::string error;
  auto layout = engine::LayoutTemplate::Parse(good, &error);
  ASSERT_TRUE(layout) << error;
  // Created before Instantiate so that it captures what is logged while the components are read.
  // It stays in place for the broken template below.
  engine::CapturingLogSink log;
  auto& copy = layout->Instantiate(engine.GetScene());
  auto* animator = copy.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(animator->CurrentState(), "BOB");  // the default state plays on awake
  EXPECT_FLOAT_EQ(animator->speed, 1.5f);
  // 0.5 s at speed 1.5 is 0.75 s of clip. InOutSine gives (1 - cos(0.75 * pi)) / 2 = 0.854 there,
  // so y is about 1.71.
  animator->Advance(0.5f);  // 0.75 s of clip: eased between 0 and 2
  const float y = copy.FindChild("Part")->LocalPosition().y;
  EXPECT_GT(y, 1.0f);
  EXPECT_LT(y, 2.0f);

  // A copy with a single value changed, so the logged error can only come from the property name.
  nlohmann::json bad = good;
  bad["root"]["components"][0]["clips"][0]["tracks"][0]["property"] = "colour";
  auto broken = engine::LayoutTemplate::Parse(bad, &error);
  // Parsing still succeeds, since the property name is not looked at until the component is
  // instantiated.
  ASSERT_TRUE(broken);
  broken->Instantiate(engine.GetScene());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown property"));
}
