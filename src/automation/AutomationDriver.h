// AutomationDriver: runs a parsed script against a running host, one step
// after another, from a callback at the end of every frame. Steps that
// decide at once run back to back in one frame; the others span frames.
// Each step prints one JSON line with its result as it ends:
//   {"line":3,"step":"wait-state HubState","ok":true,"frames":42}
//   {"line":5,"step":"press DoorControlButton.Press","ok":false,"frames":0,"error":"..."}
// The script stops at the first step that does not hold. One frame after
// the script ends the driver asks the frame loop to quit, so a headless or
// window run ends with it; a run whose frames run out first is stopped with
// Stop. Its input reaches the game through the engine's input queue, so the
// session records and replays like one played by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "automation/AutomationTarget.h"
#include "automation/ScriptStep.h"
#include "engine/frame/FrameLoop.h"

class SignalLog;
class StepRunner;

class AutomationDriver final {
 public:
  // The most frames a script may take, so that none can hang a build: 30
  // minutes of game time.
  static constexpr std::uint64_t MaxFrames = 30ull * 60ull * 30ull;

  AutomationDriver(const AutomationTarget& target, std::vector<ScriptStep> steps, std::ostream& out);
  ~AutomationDriver();
  AutomationDriver(const AutomationDriver&) = delete;
  AutomationDriver& operator=(const AutomationDriver&) = delete;

  bool Finished() const { return finished_; }
  bool Passed() const { return finished_ && failure_.empty(); }
  // 0 when every step held, 1 when one did not or the run stopped first.
  int ExitCode() const { return Passed() ? 0 : 1; }
  // "line 3: wait-state HubState: the state is BootState, ..." once a step failed.
  const std::string& Failure() const { return failure_; }
  // Ends a script that has not finished (the frames or the window ran out):
  // the current step fails with the reason.
  void Stop(const std::string& why);

 private:
  void OnEndOfFrame();
  void Report(const ScriptStep& step, bool ok, const std::string& error);

  AutomationTarget target_;
  std::vector<ScriptStep> steps_;
  std::ostream& out_;
  std::unique_ptr<SignalLog> signals_;
  std::unique_ptr<StepRunner> runner_;
  size_t current_ = 0;
  bool running_ = false;     // the current step has begun
  size_t previousMark_ = 0;  // signal log position where the previous step began
  bool finished_ = false;
  bool quitRequested_ = false;
  std::string failure_;
  engine::FrameLoop::CallbackId callback_ = 0;
};
