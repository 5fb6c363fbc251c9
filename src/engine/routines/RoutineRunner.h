// RoutineRunner: the one IRoutineRunner. Hooks itself into the frame loop:
// every routine is advanced at most once in the Routines phase of a frame,
// and those waiting for the end of the frame in its EndOfFrame phase.
// Routines started during a pass first advance in the next frame. An
// exception leaving a routine stops only that routine and is logged.
#pragma once

#include <list>
#include <memory>

#include "engine/frame/FrameLoop.h"
#include "engine/routines/IRoutineRunner.h"

namespace engine {

class RoutineRunner final : public IRoutineRunner {
 public:
  explicit RoutineRunner(FrameLoop& loop);
  ~RoutineRunner() override;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle StartRoutine(Routine routine) override;

  // Advances routines as the frame phases do; public for tests and tools
  // that drive the runner without a frame loop.
  void Advance();
  void AdvanceEndOfFrame();

  size_t RunningCount() const { return running_.size(); }

 private:
  struct Running {
    Routine routine;
    std::shared_ptr<RoutineChainState> chain;
    bool stopped = false;
  };

  bool Ready(const Running& running) const;
  // Resumes the chain's innermost routine; returns false when it ended.
  bool Step(Running& running);
  void RemoveFinished();

  FrameLoop& loop_;
  FrameLoop::CallbackId routinesPhase_ = 0;
  FrameLoop::CallbackId endOfFramePhase_ = 0;
  std::list<std::shared_ptr<Running>> running_;
  int stepping_ = 0;
};

}  // namespace engine
