// The animator tells each renderer its clip's sprite track drives which
// sprites the playing clip will give it, so that they can be made ready.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The sprites hold no image data. The test compares shared pointers, so all that matters is that
// each call returns a distinct object.
engine::SpriteRef MakeSprite() {
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Png, std::vector<unsigned char>{}, 10, 10);
}

}  // namespace

TEST(AnimatorLaterSprites, ThePlayingClipsSpritesAreTheRenderersLaterSprites) {
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  auto& root = engine.GetScene().CreateObject("Root");
  auto& body = engine.GetScene().CreateObject("Body", &root);
  auto& shadow = engine.GetScene().CreateObject("Shadow", &root);
  auto& bodyRenderer = body.AddComponent<engine::SpriteRenderer>();
  auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
  const auto sit = MakeSprite();
  const auto rise = MakeSprite();
  const auto stand = MakeSprite();

  auto& animator = root.AddComponent<engine::Animator>();
  animator.AddClip(
      {"SIT", 1.0f, true, {{"Body", engine::AnimatedProperty::Sprite, engine::Ease::Linear, {{0.0f, sit}}}}});
  // Three sprite keys on the body fix both the contents and the order expected below. The shadow
  // gets only an alpha track, to show that being animated is not enough to receive sprites.
  animator.AddClip(
      {"STAND_UP",
       1.0f,
       false,
       {{"Body", engine::AnimatedProperty::Sprite, engine::Ease::Linear, {{0.0f, sit}, {0.3f, rise}, {0.6f, stand}}},
        {"Shadow", engine::AnimatedProperty::Alpha, engine::Ease::Linear, {{0.0f, 0.0f}, {1.0f, 1.0f}}}}});

  ASSERT_TRUE(animator.Play("SIT"));
  EXPECT_EQ(bodyRenderer.LaterSprites(), (std::vector<engine::SpriteRef>{sit}));
  ASSERT_TRUE(animator.Play("STAND_UP"));
  // The list covers the whole clip from its first key, including the sprite already showing at
  // time 0.
  EXPECT_EQ(bodyRenderer.LaterSprites(), (std::vector<engine::SpriteRef>{sit, rise, stand}));
  EXPECT_TRUE(shadowRenderer.LaterSprites().empty());  // no sprite track drives it
  // Going back to the shorter clip must replace the list; rise and stand may not linger from the
  // clip before.
  ASSERT_TRUE(animator.Play("SIT"));
  EXPECT_EQ(bodyRenderer.LaterSprites(), (std::vector<engine::SpriteRef>{sit}));
}
