/*
 * Runs tweens through the frame loop at 30 frames a second and compares the animated values with
 * what the elapsed frames should give. The tests start tweens or sequences on the manager, run a
 * counted number of frames and then look at the object, the callbacks and the number of active
 * tweens. Expected values therefore follow from frames divided by 30, and changing the frame rate
 * would invalidate the counts. Ending early by completing, killing or destroying the target is
 * covered as well.
 */
#include <vector>

#include "engine/render/Image.h"
#include "support/EngineFixture.h"

using engine::Ease;
using engine::Vector3;

class Tweens : public EngineTest {
 protected:
  // May refer to the fixture's engine because the base class is fully constructed before this
  // member.
  engine::TweenManager& tweens = engine.Tweens();
};

TEST_F(Tweens, ValueReachesTargetInTheFrameItsDurationEnds) {
  auto& object = scene.CreateObject("Mover");
  tweens.MoveLocal(object, {3, 0, 0}, 0.5)->SetEase(Ease::Linear);
  // Made at time 0, before the first frame (1/30 s).
  Frames(1);
  // One frame is 1/30 s of 0.5 s, a fifteenth of the way: 3 / 15 = 0.2.
  EXPECT_NEAR(object.LocalPosition().x, 0.2f, 1e-5);
  Frames(6);  // 7/30 s
  EXPECT_NEAR(object.LocalPosition().x, 3.0f * 7.0f / 15.0f, 1e-4);
  Frames(7);  // 14/30 s
  EXPECT_LT(object.LocalPosition().x, 3.0f);
  Frames(1);  // 15/30 s = 0.5 s
  // Compared with the target itself: the last frame has to land on it and not merely near it.
  EXPECT_FLOAT_EQ(object.LocalPosition().x, 3.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, DelayLoopsAndYoyo) {
  float value = 0;
  // The delay takes 3 frames and each loop 6. The value therefore rises during frames 3 to 9,
  // falls back during frames 9 to 15 and ends at its start value of 0.
  tweens.Float(0, 10, 0.2, [&](float v) { value = v; })
      ->SetEase(Ease::Linear)
      .SetDelay(0.1)
      .SetLoops(2, engine::LoopType::Yoyo);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.0f);  // not started: the setter was never called
  Frames(1);                     // the delay is over at 0.1 s: the start value
  EXPECT_FLOAT_EQ(value, 0.0f);
  // Spoils the value by hand, so the next check passes only if the setter is called again. Frame 4
  // is one sixth into the first loop, which gives 10 / 6.
  value = -1;
  Frames(1);
  EXPECT_NEAR(value, 10.0f / 6.0f, 1e-4);
  Frames(5);
  // first loop done: 10
  EXPECT_NEAR(value, 10.0f, 1e-4);
  Frames(3);  // half way back
  EXPECT_NEAR(value, 5.0f, 1e-4);
  Frames(3);
  EXPECT_NEAR(value, 0.0f, 1e-4);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, SequenceRunsJoinsInsertsAndCallbacksAtTheirTimes) {
  auto& a = scene.CreateObject("A");
  auto& b = scene.CreateObject("B");
  std::vector<std::pair<std::string, double>> events;
  // Makes a callback that notes its name and the loop's time when it runs. The entries therefore
  // stand in the order in which the callbacks ran.
  auto stamp = [&](std::string what) { return [&, what] { events.emplace_back(what, loop.Time()); }; };
  const double start = loop.Time();
  auto sequence = tweens.NewSequence();
  auto moveA = tweens.MoveLocal(a, {1, 0, 0}, 0.5);
  moveA->OnComplete(stamp("a done"));
  auto moveB = tweens.MoveLocal(b, {2, 0, 0}, 0.25);
  moveB->OnComplete(stamp("b done"));
  sequence->Append(moveA);
  sequence->Join(moveB);  // starts with a
  sequence->AppendInterval(0.5);
  sequence->AppendCallback(stamp("after interval"));  // at 1.0 s
  sequence->InsertCallback(0.3, stamp("inserted"));
  sequence->Insert(1.0, tweens.Scale(a, 2.0f, 0.2));
  sequence->OnComplete(stamp("sequence done"));
  // The move takes 0.5 s and the interval another 0.5 s; the scaling inserted at 1.0 s lasts 0.2 s
  // and so sets the end at 1.2 s. The joined move ends at 0.25 s and adds nothing.
  EXPECT_DOUBLE_EQ(sequence->Duration(), 1.2);
  Frames(60);
  const std::vector<std::pair<std::string, double>> expected{
      {"b done", 0.25}, {"inserted", 0.3}, {"a done", 0.5}, {"after interval", 1.0}, {"sequence done", 1.2}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].first, expected[i].first);
    // Each happens in the first frame at or after its time.
    const double frameTime = std::ceil((expected[i].second - 1e-9) * 30.0) / 30.0;
    EXPECT_NEAR(events[i].second - start, frameTime, 1e-9) << expected[i].first;
  }
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(b.LocalPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(a.LocalScale().x, 2.0f);
}

TEST_F(Tweens, PunchAndShakeEndWhereTheyStarted) {
  auto& object = scene.CreateObject("Shaken");
  object.SetLocalPosition({1, 2, 0});
  object.SetLocalScale({1, 1, 1});
  object.SetLocalRotation(10);
  tweens.PunchPosition(object, {0, 1, 0}, 0.5, 10, 1.0f);
  tweens.PunchScale(object, {0.5f, 0.5f, 0}, 0.4);
  tweens.ShakeRotation(object, 0.6, 30.0f);
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // One frame away from the start is enough, since a swinging punch may pass through its
    // starting point in others.
    moved = moved || object.LocalPosition().y != 2.0f;
  }
  EXPECT_TRUE(moved);
  // Makes 30 frames or 1 s in all, past the longest of the three effects at 0.6 s.
  Frames(20);
  EXPECT_EQ(object.LocalPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(object.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_FLOAT_EQ(object.LocalRotation(), 10.0f);
}

TEST_F(Tweens, ShakePositionIsRepeatableWithTheSameSeed) {
  // Builds a whole engine for each run because the seed is given in the options at construction.
  // The local loop and engine hide the fixture's own.
  auto run = [](std::uint32_t seed) {
    engine::FrameLoop loop;
    engine::EngineOptions options;
    options.randomSeed = seed;
    engine::Engine engine(loop, options);
    auto& object = engine.GetScene().CreateObject("Shaken");
    engine.Tweens().ShakePosition(object, 0.5, {1, 1, 0});
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
      loop.RunFrame();
      xs.push_back(object.LocalPosition().x);
    }
    return xs;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(Tweens, KillAndCompleteByTarget) {
  auto& canvas = MakeCanvas();
  auto& imageObject = scene.CreateUIObject("Image", &canvas);
  auto& image = imageObject.AddComponent<engine::Image>();
  int completed = 0;
  tweens.Fade(image, 0.0f, 1.0)->OnComplete([&] { ++completed; });
  tweens.MoveLocal(imageObject, {5, 0, 0}, 1.0)->OnComplete([&] { ++completed; });
  Frames(3);
  // Completing by the object covers its components' tweens too.
  EXPECT_EQ(tweens.Complete(&imageObject), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
  EXPECT_FLOAT_EQ(imageObject.LocalPosition().x, 5.0f);

  image.color.a = 1.0f;
  tweens.Fade(image, 0.0f, 1.0)->OnComplete([&] { ++completed; });
  Frames(3);
  const float midway = image.color.a;
  // Killing leaves the value where it was and skips the callback: ten frames later the alpha is
  // still the one noted midway and the count is still 2.
  EXPECT_EQ(tweens.Kill(&image), 1);
  Frames(10);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(image.color.a, midway);
}

TEST_F(Tweens, TweenOfADestroyedObjectStopsWithoutCallbacks) {
  auto& canvas = MakeCanvas();
  auto& imageObject = scene.CreateUIObject("Image", &canvas);
  auto& image = imageObject.AddComponent<engine::Image>();
  bool completed = false;
  auto sequence = tweens.NewSequence();
  // The same image is faded once inside a sequence and once directly, because a destroyed target
  // has to stop both kinds.
  sequence->Append(tweens.Fade(image, 0.0f, 0.5));
  sequence->OnComplete([&] { completed = true; });
  auto direct = tweens.Fade(image, 0.0f, 0.5);
  Frames(2);
  imageObject.Destroy();
  Frames(30);  // the image is freed at the end of the frame; nothing may touch it
  EXPECT_FALSE(direct->IsActive());
  EXPECT_TRUE(completed);  // the sequence itself still ends, its child no longer animates
}
