// LevelAnalysisWorker: asks the level analysis off the frame thread, so the
// window keeps drawing and taking input while the solver searches. One
// question at a time runs on a thread of its own; its answer is posted to the
// frame loop and handed over on the main thread at the start of a frame. A
// worker that goes first waits for the question under way, and an answer
// that arrives after it has gone is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "composition/editor/ILevelAnalysis.h"

namespace engine {
class FrameLoop;
}

class LevelAnalysisWorker final {
 public:
  enum class Question { Grade, Solve };
  using Answered = std::function<void(const LevelAnswer&)>;

  LevelAnalysisWorker(engine::FrameLoop& loop, std::shared_ptr<ILevelAnalysis> analysis);
  ~LevelAnalysisWorker();
  LevelAnalysisWorker(const LevelAnalysisWorker&) = delete;
  LevelAnalysisWorker& operator=(const LevelAnalysisWorker&) = delete;

  bool HasAnalysis() const { return analysis_ != nullptr; }
  // Whether a question is being worked on (its answer not handed over yet).
  bool Busy() const { return busy_; }
  // Waits for the question under way to be answered; its answer is handed
  // over at the next frame. Headless runs call it after every frame, so an
  // answer arrives on the same frame in every run.
  void Settle();
  // Starts the question; false while another is under way or without an analysis.
  bool Ask(Question question, std::string levelText, Answered answered);

 private:
  engine::FrameLoop& loop_;
  std::shared_ptr<ILevelAnalysis> analysis_;
  std::thread thread_;
  bool busy_ = false;
  // Cleared by the destructor: a posted answer checks it on the main thread.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
