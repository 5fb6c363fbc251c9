/*
 * Drives coroutine chains from two frame-loop callbacks. A wait parks the innermost coroutine in
 * the chain state; a later pass finds the wait satisfied and Step resumes that leaf. Finished or
 * stopped entries are only marked at first, and RemoveFinished drops them afterwards, which
 * destroys their coroutine frames.
 */
#include "engine/routines/RoutineRunner.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/util/TypeName.h"

namespace engine {
namespace {

// Engine time is a multiple of 1/30 s; the tolerance absorbs rounding in
// deadlines such as 0.1 + 0.2.
constexpr double TimeTolerance = 1e-9;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return DemangledName(typeid(e)) + ": " + e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

RoutineRunner::RoutineRunner(FrameLoop& loop) : loop_(loop) {
  routinesPhase_ = loop_.Add(FramePhase::Routines, [this] { Advance(); });
  endOfFramePhase_ = loop_.Add(FramePhase::EndOfFrame, [this] { AdvanceEndOfFrame(); });
}

// The callbacks capture this, so they must go before the runner does; the loop must outlive it.
RoutineRunner::~RoutineRunner() {
  loop_.Remove(routinesPhase_);
  loop_.Remove(endOfFramePhase_);
}

RoutineHandle RoutineRunner::StartRoutine(Routine routine) {
  if (!routine.Valid()) return {};
  auto running = std::make_shared<Running>();
  running->chain = std::make_shared<RoutineChainState>();
  running->routine = std::move(routine);
  // Set before the first resume, because the awaiters write their wait through this pointer and
  // nested routines copy it from their parent.
  running->routine.GetHandle().promise().chain = running->chain.get();
  running->chain->leaf = running->routine.GetHandle();
  running_.push_back(running);
  // A weak reference, so a kept handle neither prolongs the routine nor fails once the entry is
  // gone.
  std::weak_ptr<Running> weak = running;
  RoutineHandle handle(running->chain, [weak] {
    if (auto r = weak.lock()) {
      r->stopped = true;
      r->chain->done = true;
    }
  });
  Step(*running);
  RemoveFinished();
  return handle;
}

bool RoutineRunner::Ready(const Running& running) const {
  const auto& chain = *running.chain;
  switch (chain.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    // Left to AdvanceEndOfFrame, which checks for this wait itself.
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Seconds:
      return loop_.Time() + TimeTolerance >= chain.deadline;
    case WaitKind::Until:
      return !chain.until || chain.until();
  }
  return true;
}

bool RoutineRunner::Step(Running& running) {
  auto& chain = *running.chain;
  if (running.stopped || chain.done) return false;
  // Cleared before resuming, since the resumed routine records its next wait here; clearing
  // afterwards would lose it.
  chain.wait = WaitKind::None;
  chain.until = nullptr;
  ++stepping_;
  chain.leaf.resume();
  --stepping_;
  if (chain.done || running.routine.Done()) {
    chain.done = true;
    // Only the outermost promise is checked: a nested routine's exception was already rethrown
    // into the routine awaiting it.
    if (auto error = running.routine.GetHandle().promise().exception) {
      Log::Error("Routine stopped by exception: " + Describe(error));
    }
    return false;
  }
  // The delay counts from the engine time of this step: 1.5 s requested at 2.0 is due at 3.5.
  if (chain.wait == WaitKind::Seconds && !chain.deadlineSet) {
    chain.deadline = loop_.Time() + chain.seconds;
    chain.deadlineSet = true;
  }
  return true;
}

void RoutineRunner::Advance() {
  // Iterates over a copy because a step may add to the list; routines started meanwhile are not
  // stepped again in this pass.
  const std::vector<std::shared_ptr<Running>> snapshot(running_.begin(), running_.end());
  for (const auto& running : snapshot) {
    // An earlier step in this pass may have stopped this one.
    if (running->stopped || running->chain->done) continue;
    if (Ready(*running)) Step(*running);
  }
  RemoveFinished();
}

void RoutineRunner::AdvanceEndOfFrame() {
  const std::vector<std::shared_ptr<Running>> snapshot(running_.begin(), running_.end());
  for (const auto& running : snapshot) {
    if (running->stopped || running->chain->done) continue;
    if (running->chain->wait == WaitKind::EndOfFrame) Step(*running);
  }
  RemoveFinished();
}

void RoutineRunner::RemoveFinished() {
  // A routine may start or stop routines from inside its own step; frames are
  // only destroyed once no routine is executing.
  if (stepping_ > 0) return;
  running_.remove_if([](const auto& running) { return running->stopped || running->chain->done; });
}

}  // namespace engine
