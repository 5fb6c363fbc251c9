/*
 * Drives a script from an end-of-frame callback. Each call advances the current step through the
 * runner and moves on until a step needs more frames, one fails or the script ends. The quit
 * request waits for the following callback.
 */
#include "automation/AutomationDriver.h"

#include <nlohmann/json.hpp>

#include "automation/SignalLog.h"
#include "automation/StepRunner.h"
#include "engine/Engine.h"

AutomationDriver::AutomationDriver(const AutomationTarget& target, std::vector<ScriptStep> steps, std::ostream& out)
    : target_(target),
      steps_(std::move(steps)),
      out_(out),
      signals_(std::make_unique<SignalLog>(target.signals)),
      runner_(std::make_unique<StepRunner>(target_, *signals_)) {
  callback_ = target_.engine->Loop().Add(engine::FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
}

// The callback captures this object, so it is removed here; the engine must still exist.
AutomationDriver::~AutomationDriver() { target_.engine->Loop().Remove(callback_); }

void AutomationDriver::Report(const ScriptStep& step, bool ok, const std::string& error) {
  nlohmann::ordered_json line{{"line", step.line}, {"step", step.text}, {"ok", ok}, {"frames", runner_->FramesTaken()}};
  if (!ok) line["error"] = error;
  // The flush makes each result visible as soon as its step ends.
  out_ << line.dump() << std::endl;
  if (!ok) failure_ = "line " + std::to_string(step.line) + ": " + step.text + ": " + error;
}

void AutomationDriver::Stop(const std::string& why) {
  if (finished_) return;
  finished_ = true;
  if (current_ < steps_.size()) {
    // An unfinished step takes the blame; the other branch serves an empty script stopped before
    // its first callback.
    Report(steps_[current_], false, why);
  } else {
    failure_ = why;
  }
}

void AutomationDriver::OnEndOfFrame() {
  if (finished_) {
    // One more frame shows what the last step did, then the run ends.
    if (!quitRequested_) {
      quitRequested_ = true;
      target_.engine->Loop().RequestQuit();
    }
    return;
  }
  while (current_ < steps_.size()) {
    const ScriptStep& step = steps_[current_];
    if (!running_) {
      // Marked before Begin, so signals fired by the step itself lie after it. If steps begin at
      // positions 0 and 5, the third step is given 5.
      const size_t mark = signals_->Mark();
      runner_->Begin(step, previousMark_);
      previousMark_ = mark;
      running_ = true;
    }
    const StepOutcome outcome = runner_->Advance();
    if (outcome == StepOutcome::Running) return;
    running_ = false;
    Report(step, outcome == StepOutcome::Passed, runner_->Failure());
    if (outcome == StepOutcome::Failed) {
      finished_ = true;
      return;
    }
    ++current_;
  }
  finished_ = true;
}
