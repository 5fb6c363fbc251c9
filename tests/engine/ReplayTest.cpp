/*
 * Records input sessions to files in temporary directories and plays them back, checking that a
 * replay gives the same results in the same frames. A Session builds one scene and logs what its
 * button and touch handlers report, so a live and a replayed run can be compared entry by entry.
 * Other tests write recordings by hand to pin down what loading refuses and with which logged
 * reason, or load a recording directly and look up its events by frame. In each of them input is
 * pushed first and handled by a following RunFrame.
 */
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

namespace {

// The engine keeps to the loop it is built on, so loop must stay declared before engine. The
// handlers capture this, so a Session must stay where it was constructed, neither copied nor
// moved.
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
    // Each entry pairs the frame count with the event, so comparing two logs compares timing as
    // well as order.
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
  // Everything in one call is handled by the same frame. An empty list still runs a frame, which
  // holds the finger down for longer.
  auto frame = [&](std::vector<InputEvent> events) {
    for (const auto& e : events) live.engine.PushInput(e);
    live.loop.RunFrame();
  };
  frame({InputEvent::Resized({540, 960})});
  // The press is at the centre of the 540 x 960 screen, on the button, and the release two pixels
  // away still counts as both a click and a tap. Finger 3 then travels from x = 50 to 250, which
  // makes the swipe.
  frame({InputEvent::Down(0, {270, 480})});
  frame({});
  frame({InputEvent::Up(0, {272, 481})});
  frame({InputEvent::Down(3, {50, 50})});
  frame({InputEvent::Move(3, {150, 60})});
  frame({InputEvent::Up(3, {250, 60})});
  // An assertion rather than an expectation: two empty logs would also compare equal below.
  ASSERT_EQ(live.log.size(), 3u);  // click, tap, swipe

  Session replayed;
  ASSERT_TRUE(replayed.engine.StartReplay(file));
  replayed.engine.PushInput(InputEvent::Down(0, {270, 480}));  // live input is ignored during a replay
  // Ten frames outlast the seven recorded ones, so the replay runs to its end and the frames after
  // it must add nothing to the log.
  testsupport::RunFrames(replayed.loop, 10);
  EXPECT_EQ(replayed.log, live.log);
}

TEST(Replay, BrokenRecordingIsRejectedWithTheLine) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "broken.jsonl";
  std::ofstream(file) << R"({"frame":1,"type":"down","finger":0,"x":1,"y":2})"
                      << "\n"
                      << "{\"frame\":2}\n";
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  engine::CapturingLogSink log;
  EXPECT_FALSE(engine.StartReplay(file));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "line 2"));
  EXPECT_FALSE(engine.IsReplaying());
}

// Every faulty recording is refused with a log line saying where and why,
// never with an exception, and leaves no replay running.
TEST(Replay, FaultyRecordingsAreRefusedWithTheReason) {
  // A valid line, put in front of a faulty one to show that the reported number follows the fault.
  const std::string down = R"({"frame":1,"type":"down","finger":0,"x":1,"y":2})";
  // text is the whole content of the file; reason is what the log must say right after the file's
  // path.
  struct Case {
    std::string text;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {R"({"frame":1,"type":"key","key":5})", "line 1 is not an input event"},
      {down + "\n" + R"({"frame":2,"type":"text","text":7})", "line 2 is not an input event"},
      {R"({"frame":1,"type":"down","finger":-1,"x":1,"y":2})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"down","finger":4294967296,"x":1,"y":2})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"move","finger":0,"x":1e300,"y":2})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"resize","x":0,"y":960})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"up","finger":0,"x":1e400,"y":2})", "line 1 is not an input event"},
      {R"({"frame":-1,"type":"key","key":"u"})", "line 1 is not an input event"},
      {down + "\n\n" + R"({"frame":100000000000,"type":"key","key":"u"})",
       "line 3 is at frame 100000000000, beyond frame 2592000"},
      {R"({"frame":18446744073709551615,"type":"key","key":"u"})",
       "line 1 is at frame 18446744073709551615, beyond frame 2592000"},
      {std::string(70 * 1024, '\0'), "line 1 is longer than 64 KiB"},
      {R"({"session":{"seed":-1,"utcStart":5}})", "line 1 is not a session start"},
      {R"({"session":{"seed":1,"utcStart":0}})", "line 1 is not a session start"},
      {R"({"session":{"seed":4294967296,"utcStart":5}})", "line 1 is not a session start"},
      {R"({"session":7})", "line 1 is not a session start"},
      // Only the first line may start the session.
      {down + "\n" + R"({"session":{"seed":1,"utcStart":5}})", "line 2 is not an input event"},
      {R"({"frame":1,"type":"clock","ticks":1.5})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"clock","ticks":1e30})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"clock","ticks":3200000000000000})", "line 1 is not an input event"},
      {R"({"frame":1,"type":"clock"})", "line 1 is not an input event"},
  };
  testsupport::TempDirectory dir;
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto file = dir.Path() / ("case" + std::to_string(i) + ".jsonl");
    // Binary mode writes the newlines and the 70 KiB of zero bytes exactly as given, on any
    // platform.
    std::ofstream(file, std::ios::binary) << cases[i].text;
    engine::FrameLoop loop;
    engine::Engine engine(loop);
    // The sink has to exist before StartReplay, or the error would be logged with nothing
    // capturing it.
    engine::CapturingLogSink log;
    EXPECT_FALSE(engine.StartReplay(file)) << cases[i].reason;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file.string() + ": " + cases[i].reason))
        << cases[i].reason << " in\n"
        << (log.Messages(engine::LogLevel::Error).empty() ? "" : log.Messages(engine::LogLevel::Error).front());
    EXPECT_FALSE(engine.IsReplaying());
  }
}

// The accepting side of the limits tested above: frame 2592000 is 30 frames a second times 86400
// seconds, and one more pixel each way than the refused size 0 is enough. The last line counts
// even though no newline ends it.
TEST(Replay, TheLastFrameOfADayAndTheSmallestScreenAreAccepted) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "day.jsonl";
  std::ofstream(file) << R"({"frame":0,"type":"resize","x":1,"y":1})"
                      << "\n"
                      << R"({"frame":2592000,"type":"key","key":"u"})";  // no newline at the end
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  ASSERT_TRUE(engine.StartReplay(file));
  EXPECT_EQ(engine.ReplayLastFrame(), 2592000u);
}

TEST(Replay, FilesThatCannotBeOpenedSayWhy) {
  testsupport::TempDirectory dir;
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  engine::CapturingLogSink log;
  EXPECT_FALSE(engine.StartReplay(dir.Path()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, dir.Path().string() + ": it is a directory"));
  EXPECT_FALSE(engine.IsReplaying());
  EXPECT_FALSE(engine.StartReplay(dir.Path() / "missing.jsonl"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing.jsonl: No such file or directory"));
  // The parent directory does not exist either, and recording reports that instead of creating it.
  const auto unwritable = dir.Path() / "missing" / "session.jsonl";
  EXPECT_FALSE(engine.StartRecording(unwritable));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, unwritable.string() + ": No such file or directory"));
}

// The clock is input: a jump reaches the recording and, replayed, moves the
// clock in the same frame; the recording starts with the engine's seed and
// clock start.
TEST(Replay, ClockJumpsAndTheSessionStartAreRecordedAndReplayed) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "clock.jsonl";
  engine::EngineOptions options;
  options.randomSeed = 77;
  options.utcStart = engine::UnixEpochTicks + 1000 * engine::TicksPerDay;
  // Negative, so the clock is set back by an hour and a half.
  const engine::UtcTicks jump = -90 * engine::TicksPerMinute;
  // Read after the loop's pass with index 5, that is after six frames.
  engine::UtcTicks recordedAt5 = 0;
  std::uint64_t jumpFrame = 0;  // the frame that handles the jump
  {
    engine::FrameLoop loop;
    engine::Engine engine(loop, options);
    ASSERT_TRUE(engine.StartRecording(file));
    for (int frame = 0; frame < 6; ++frame) {
      if (frame == 3) {
        engine.PushInput(engine::InputEvent::ClockJumped(jump));
        // FrameCount() gives the frame last run, so an event pushed now belongs to the one after
        // it.
        jumpFrame = loop.FrameCount() + 1;
      }
      loop.RunFrame();
    }
    // The recording engine ends with this block, so its clock has to be read here for the
    // comparison with the replay.
    recordedAt5 = engine.Clock().NowTicks();
  }
  // Six frames at 30 a second add 0.2 seconds: the start, minus 90 minutes, plus 0.2 seconds.
  EXPECT_EQ(recordedAt5, options.utcStart + jump + 6 * engine::TicksPerSecond / 30);

  engine::InputReplay replay;
  ASSERT_TRUE(replay.Load(file));
  // Session() may be empty, so it is asserted before being dereferenced.
  ASSERT_TRUE(replay.Session());
  EXPECT_EQ(*replay.Session(), (engine::SessionStart{77, options.utcStart}));
  ASSERT_EQ(replay.EventsFor(jumpFrame).size(), 1u);
  EXPECT_EQ(replay.EventsFor(jumpFrame).front(), engine::InputEvent::ClockJumped(jump));

  engine::FrameLoop loop;
  engine::Engine engine(loop, options);
  // The replay is moved into the engine, so the checks on it come first. No jump is pushed in this
  // run: the clock can match only if the jump comes from the recording.
  engine.StartReplay(std::move(replay));
  for (int frame = 0; frame < 6; ++frame) loop.RunFrame();
  EXPECT_EQ(engine.Clock().NowTicks(), recordedAt5);
}

// A live session that fell behind the machine's clock (after a sleep)
// catches up in one recorded jump; a replay follows the recording instead.
TEST(Replay, ALiveSessionFollowsTheMachineClockThroughRecordedJumps) {
  testsupport::TempDirectory dir;
  const auto file = dir.Path() / "follow.jsonl";
  engine::EngineOptions options;
  // The engine starts a full day behind the machine, far more than the slack it tolerates.
  options.utcStart = engine::SystemUtcClock().NowTicks() - engine::TicksPerDay;
  options.followMachineClock = true;
  engine::FrameLoop loop;
  engine::Engine engine(loop, options);
  ASSERT_TRUE(engine.StartRecording(file));
  for (int frame = 0; frame < 3; ++frame) loop.RunFrame();
  const engine::UtcTicks behind = engine::SystemUtcClock().NowTicks() - engine.Clock().NowTicks();
  // The difference is bounded on both sides, since the engine's clock may end up slightly behind
  // or slightly ahead.
  EXPECT_LT(behind, engine::Engine::MachineClockSlack);
  EXPECT_GT(behind, -engine::Engine::MachineClockSlack);

  engine::InputReplay replay;
  ASSERT_TRUE(replay.Load(file));
  ASSERT_EQ(replay.EventsFor(1).size(), 1u);
  EXPECT_EQ(replay.EventsFor(1).front().type, engine::InputEvent::Type::Clock);
  // The jump is close to a day but not exactly one, because both clocks move on before it is
  // measured; a minute of leeway covers that.
  EXPECT_GT(replay.EventsFor(1).front().ticks, engine::TicksPerDay - engine::TicksPerMinute);
  // Nothing in the second frame: the first jump closed the whole gap instead of spreading it over
  // several frames.
  EXPECT_TRUE(replay.EventsFor(2).empty());
}
