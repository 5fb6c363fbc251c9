/*
 * Runs a question on a thread of its own and brings the answer back through the frame loop. The
 * thread only passes busy_ and the alive flag on to the posted callback, which reads and changes
 * them, so they need no lock.
 */
#include "composition/editor/LevelAnalysisWorker.h"

#include <exception>

#include "engine/frame/FrameLoop.h"

LevelAnalysisWorker::LevelAnalysisWorker(engine::FrameLoop& loop, std::shared_ptr<ILevelAnalysis> analysis)
    : loop_(loop), analysis_(std::move(analysis)) {}

LevelAnalysisWorker::~LevelAnalysisWorker() {
  *alive_ = false;
  if (thread_.joinable()) thread_.join();
}

void LevelAnalysisWorker::Settle() {
  if (thread_.joinable()) thread_.join();
}

bool LevelAnalysisWorker::Ask(Question question, std::string levelText, Answered answered) {
  if (busy_ || !analysis_) return false;
  // Assigning to a thread that is still joinable would end the program.
  if (thread_.joinable()) thread_.join();  // the last one has posted its answer already
  busy_ = true;
  thread_ = std::thread([this, question, text = std::move(levelText), answered = std::move(answered),
                         analysis = analysis_, alive = alive_] {
    LevelAnswer answer;
    try {
      answer = question == Question::Grade ? analysis->Grade(text) : analysis->Solve(text);
    } catch (const std::exception& error) {
      answer = LevelAnswer{false, std::string("the analysis failed: ") + error.what(), ""};
    }
    // The loop outlives the worker's thread: the destructor joins it.
    loop_.Post(
        [this, alive, answered, answer] {
          // Tested before any member is touched, since the worker may be gone by now.
          if (!*alive) return;
          busy_ = false;
          answered(answer);
        },
        "level analysis");
  });
  return true;
}
