// Posted callbacks: a completion that throws is logged under its origin and
// the frame, and the callbacks posted after it, still run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame/FrameLoop.h"
#include "engine/log/Log.h"

namespace {

TEST(FrameLoopPostTest, ACallbackThatThrowsIsLoggedWithItsOriginAndTheFrameGoesOn) {
  engine::FrameLoop loop;
  engine::CapturingLogSink log;
  std::vector<std::string> ran;
  loop.Add(engine::FramePhase::Update, [&] { ran.push_back("update"); });
  loop.Post([&] { ran.push_back("first"); });
  loop.Post([] { throw std::runtime_error("[json.exception.type_error.302] type must be number"); },
            "backend GetTitleData");
  loop.Post([] { throw 42; }, "asset load");
  loop.Post([&] { ran.push_back("after"); });

  EXPECT_NO_THROW(loop.RunFrame());
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after", "update"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "backend GetTitleData"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "type must be number"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "asset load"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

  // The failed callbacks are gone; the next frame runs only its own work.
  ran.clear();
  loop.RunFrame();
  EXPECT_EQ(ran, std::vector<std::string>{"update"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
