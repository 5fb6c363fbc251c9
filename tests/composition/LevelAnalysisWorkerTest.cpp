// The editor's questions run off the frame thread and their answers come
// back on it, at the start of a frame; one question at a time; an answer
// that arrives after the worker has gone is dropped.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "composition/editor/LevelAnalysisWorker.h"
#include "engine/frame/FrameLoop.h"

namespace {

// Answers with the text's length, on the thread it is asked on; Solve waits
// until it is let go, so a test can hold a question under way.
class CountingAnalysis final : public ILevelAnalysis {
 public:
  std::atomic<bool> release{true};
  std::thread::id askedOn;

  LevelAnswer Grade(const std::string& text) override {
    askedOn = std::this_thread::get_id();
    return {true, "grade " + std::to_string(text.size()), ""};
  }
  LevelAnswer Solve(const std::string&) override {
    while (!release) std::this_thread::yield();
    throw std::runtime_error("no solver here");
  }
};

TEST(LevelAnalysisWorker, AnswersOnTheFrameThreadAtAFrameAndOneQuestionAtATime) {
  engine::FrameLoop loop;
  auto analysis = std::make_shared<CountingAnalysis>();
  LevelAnalysisWorker worker(loop, analysis);
  std::vector<std::string> answers;
  std::thread::id answeredOn;
  const auto keep = [&](const LevelAnswer& answer) {
    answers.push_back(answer.summary);
    answeredOn = std::this_thread::get_id();
  };

  analysis->release = false;
  ASSERT_TRUE(worker.Ask(LevelAnalysisWorker::Question::Solve, "abc", keep));
  EXPECT_TRUE(worker.Busy());
  EXPECT_FALSE(worker.Ask(LevelAnalysisWorker::Question::Grade, "abc", keep)) << "one at a time";
  analysis->release = true;
  worker.Settle();
  EXPECT_TRUE(answers.empty()) << "handed over at a frame, not on the worker";
  loop.RunFrame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], "the analysis failed: no solver here");
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_FALSE(worker.Busy());

  ASSERT_TRUE(worker.Ask(LevelAnalysisWorker::Question::Grade, "abcd", keep));
  worker.Settle();
  loop.RunFrame();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], "grade 4");
  EXPECT_NE(analysis->askedOn, std::this_thread::get_id());
}

TEST(LevelAnalysisWorker, AnAnswerAfterTheWorkerHasGoneIsDropped) {
  engine::FrameLoop loop;
  int answered = 0;
  {
    LevelAnalysisWorker worker(loop, std::make_shared<CountingAnalysis>());
    ASSERT_TRUE(worker.Ask(LevelAnalysisWorker::Question::Grade, "x", [&](const LevelAnswer&) { ++answered; }));
  }
  loop.RunFrame();
  EXPECT_EQ(answered, 0);
  LevelAnalysisWorker none(loop, nullptr);
  EXPECT_FALSE(none.Ask(LevelAnalysisWorker::Question::Grade, "x", [&](const LevelAnswer&) { ++answered; }));
}

}  // namespace
