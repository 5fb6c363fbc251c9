// IRoutineRunner: starts routines and advances them once per frame.
#pragma once

#include <memory>

#include "engine/routines/Routine.h"

namespace engine {

// A weak view of a started routine: lets its starter ask about it or stop it.
class RoutineHandle final {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineChainState> chain, std::function<void()> stop)
      : chain_(std::move(chain)), stop_(std::move(stop)) {}
  bool IsRunning() const {
    auto chain = chain_.lock();
    return chain && !chain->done;
  }
  void Stop() {
    if (IsRunning() && stop_) stop_();
  }

 private:
  std::weak_ptr<RoutineChainState> chain_;
  std::function<void()> stop_;
};

class IRoutineRunner {
 public:
  virtual ~IRoutineRunner() = default;
  // Runs the routine's first step now, in the caller's frame, then advances
  // it every frame until it finishes. The caller does not wait.
  virtual RoutineHandle StartRoutine(Routine routine) = 0;
};

}  // namespace engine
