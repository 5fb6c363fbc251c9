/*
 * Runs coroutines on a RoutineRunner attached to a FrameLoop and checks in which frame each step
 * happens. Starting a routine runs it at once up to its first wait; after that, each RunFrame lets
 * the runner resume what is due. Steps leave marks with the frame number, and the tests compare
 * the whole list, so both order and timing are checked. The same approach covers nested routines,
 * timed and conditional waits, exceptions and stopping.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineRunner.h"

namespace {

using engine::NextFrame;
using engine::Routine;

class RoutineRunnerTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop.RunFrame();
  }
  // Records "<label>@<frame>".
  void Mark(const std::string& label) { marks.push_back(label + "@" + std::to_string(loop.FrameCount())); }

  // The label is taken by value because the coroutine keeps its parameters across suspensions; a
  // reference to the caller's temporary string would dangle after the first wait.
  Routine WaitFrames(std::string label, int frames) {
    Mark(label + "-start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Mark(label + "-end");
  }

  engine::FrameLoop loop;
  // Declared after the loop it is built on, so it is also destroyed before it.
  engine::RoutineRunner runner{loop};
  std::vector<std::string> marks;
};

TEST_F(RoutineRunnerTest, FirstStepRunsInTheCallersFrameThenOncePerFrame) {
  runner.StartRoutine(WaitFrames("a", 2));
  // The start mark carries frame 0 because no frame has run yet when StartRoutine takes the first
  // step.
  EXPECT_EQ(marks, std::vector<std::string>{"a-start@0"});
  Frames(3);
  EXPECT_EQ(marks, (std::vector<std::string>{"a-start@0", "a-end@2"}));
  EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, NestedRoutineStartsAtOnceAndOuterResumesInTheFrameItFinishes) {
  // The lambda is kept in a local variable and not called in place: a coroutine reaches its
  // captures through the closure object, which must live until the routine ends. The other lambda
  // routines here follow the same rule.
  auto outer = [this]() -> Routine {
    Mark("outer-start");
    co_await WaitFrames("inner", 2);
    Mark("outer-after-inner");
    // With zero waits the inner routine finishes without suspending, so outer goes on within frame
    // 2 and loses no frame.
    co_await WaitFrames("instant", 0);
    Mark("outer-after-instant");
  };
  runner.StartRoutine(outer());
  Frames(4);
  EXPECT_EQ(marks, (std::vector<std::string>{"outer-start@0", "inner-start@0", "inner-end@2", "outer-after-inner@2",
                                             "instant-start@2", "instant-end@2", "outer-after-instant@2"}));
}

TEST_F(RoutineRunnerTest, TimedWaitUsesEngineTime) {
  auto timed = [this]() -> Routine {
    co_await engine::WaitSeconds{1.0};
    Mark("one-second");
    co_await engine::WaitSeconds{0.1};
    Mark("tenth");
  };
  runner.StartRoutine(timed());
  // One second takes 30 frames, so a frame counts as 1/30 s. After 29 frames nothing may have
  // resumed, and the further 0.1 s takes three frames, up to 33.
  Frames(29);
  EXPECT_TRUE(marks.empty());
  Frames(1);
  EXPECT_EQ(marks, std::vector<std::string>{"one-second@30"});
  Frames(3);
  EXPECT_EQ(marks, (std::vector<std::string>{"one-second@30", "tenth@33"}));
}

TEST_F(RoutineRunnerTest, EndOfFrameResumesAfterRendering) {
  std::vector<std::string> order;
  loop.Add(engine::FramePhase::Render, [&] { order.push_back("render"); });
  auto routine = [&]() -> Routine {
    co_await NextFrame{};
    order.push_back("step");
    co_await engine::EndOfFrame{};
    order.push_back("end-of-frame");
  };
  runner.StartRoutine(routine());
  // Frame 1 runs the step, then render, then the end-of-frame part. The routine is finished by
  // then, so frame 2 adds only a render.
  Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"step", "render", "end-of-frame", "render"}));
}

TEST_F(RoutineRunnerTest, WaitUntilChecksOncePerFrameAndPassesAtOnceWhenAlreadyTrue) {
  bool open = false;
  auto routine = [&]() -> Routine {
    co_await engine::WaitUntil{[] { return true; }};
    Mark("immediate");
    co_await engine::WaitUntil{[&] { return open; }};
    Mark("opened");
  };
  runner.StartRoutine(routine());
  Frames(3);
  // Changed between frames, after the check in frame 3 saw false, so the next check that can pass
  // is in frame 4.
  open = true;
  Frames(1);
  EXPECT_EQ(marks, (std::vector<std::string>{"immediate@0", "opened@4"}));
}

TEST_F(RoutineRunnerTest, PendingOperationIsAwaited) {
  struct Pending final : engine::IAsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
  };
  auto operation = std::make_shared<Pending>();
  // Awaited through the interface, while the test keeps the concrete pointer to flip its flag.
  // Both share one object.
  std::shared_ptr<engine::IAsyncOperation> asOperation = operation;
  auto routine = [&]() -> Routine {
    co_await asOperation;
    Mark("loaded");
  };
  runner.StartRoutine(routine());
  Frames(2);
  operation->done = true;
  Frames(1);
  EXPECT_EQ(marks, std::vector<std::string>{"loaded@3"});
}

TEST_F(RoutineRunnerTest, ExceptionStopsOnlyItsRoutineAndIsLogged) {
  engine::CapturingLogSink logs;
  auto failing = [this]() -> Routine {
    co_await NextFrame{};
    Mark("before-throw");
    throw std::runtime_error("broken step");
  };
  runner.StartRoutine(failing());
  // Started after the failing routine, so it also shows that the throw in frame 1 does not cut
  // short the pass for routines behind it.
  runner.StartRoutine(WaitFrames("healthy", 3));
  Frames(4);
  EXPECT_EQ(marks, (std::vector<std::string>{"healthy-start@0", "before-throw@1", "healthy-end@3"}));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "broken step"));
  EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, ExceptionInNestedRoutineCanBeCaughtByTheOuterOne) {
  auto thrower = []() -> Routine {
    co_await NextFrame{};
    throw std::logic_error("inner");
  };
  auto outer = [&]() -> Routine {
    // The inner routine throws only after a wait, in frame 1, so the exception has to travel
    // through the suspended co_await into this handler.
    try {
      co_await thrower();
    } catch (const std::logic_error& e) {
      Mark(std::string("caught-") + e.what());
    }
  };
  runner.StartRoutine(outer());
  Frames(2);
  EXPECT_EQ(marks, std::vector<std::string>{"caught-inner@1"});
}

TEST_F(RoutineRunnerTest, RoutineStartedDuringAPassFirstAdvancesNextFrame) {
  auto starter = [&]() -> Routine {
    co_await NextFrame{};
    // Runs while the runner is in its pass for frame 1. If the child were advanced again in that
    // same pass, its end mark would say 1 instead of 2.
    runner.StartRoutine(WaitFrames("child", 1));
  };
  runner.StartRoutine(starter());
  Frames(1);
  EXPECT_EQ(marks, std::vector<std::string>{"child-start@1"});
  Frames(1);
  EXPECT_EQ(marks, (std::vector<std::string>{"child-start@1", "child-end@2"}));
}

TEST_F(RoutineRunnerTest, StoppedRoutineNeverResumes) {
  auto handle = runner.StartRoutine(WaitFrames("stopped", 2));
  EXPECT_TRUE(handle.IsRunning());
  // The first step has already run inside StartRoutine, so the start mark stays; only the end mark
  // must be missing.
  handle.Stop();
  Frames(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(marks, std::vector<std::string>{"stopped-start@0"});
}

}  // namespace
