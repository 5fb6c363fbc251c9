#include <fstream>

#include "support/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"

namespace {

struct Session {
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  std::vector<std::pair<std::uint64_t, std::string>> log;

  Session() {
    auto& scene = engine.GetScene();
    auto& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& object = scene.CreateUIObject("Button", &canvas);
    object.Rect()->sizeDelta = {400, 200};
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>().Clicked().Add([this] { log.emplace_back(loop.FrameCount(), "click"); });
    engine.Touch().FingerSwipe().Add([this](const engine::Finger& f) {
      log.emplace_back(loop.FrameCount(), "swipe " + std::to_string(static_cast<int>(f.SwipeScreenDelta().x)));
    });
    engine.Touch().FingerTap().Add([this](const engine::Finger&) { log.emplace_back(loop.FrameCount(), "tap"); });
  }
};

}  // namespace

TEST(Replay, ReproducesARecordedSessionFrameByFrame) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "session.jsonl";
  Session live;
  ASSERT_TRUE(live.engine.StartRecording(file));
  using engine::InputEvent;
  auto frame = [&](std::vector<InputEvent> events) {
    for (const auto& e : events) live.engine.PushInput(e);
    live.loop.RunFrame();
  };
  frame({InputEvent::Resized({540, 960})});
  frame({InputEvent::Down(0, {270, 480})});
  frame({});
  frame({InputEvent::Up(0, {272, 481})});
  frame({InputEvent::Down(3, {50, 50})});
  frame({InputEvent::Move(3, {150, 60})});
  frame({InputEvent::Up(3, {250, 60})});
  ASSERT_EQ(live.log.size(), 3u);  // click, tap, swipe

  Session replayed;
  ASSERT_TRUE(replayed.engine.StartReplay(file));
  replayed.engine.PushInput(InputEvent::Down(0, {270, 480}));  // live input is ignored during a replay
  testsupport::RunFrames(replayed.loop, 10);
  EXPECT_EQ(replayed.log, live.log);
}

TEST(Replay, BrokenRecordingIsRejectedWithTheLine) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "broken.jsonl";
  std::ofstream(file) << R"({"frame":1,"type":"down","finger":0,"x":1,"y":2})" << "\n" << "{\"frame\":2}\n";
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  engine::CapturingLogSink log;
  EXPECT_FALSE(engine.StartReplay(file));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "line 2"));
  EXPECT_FALSE(engine.IsReplaying());
}
