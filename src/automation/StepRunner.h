// StepRunner: runs one script step inside the frame loop. The driver begins
// a step at the end of a frame and advances it at the end of every frame
// after; a step either decides at once (expect-text, dump), watches frames
// go by (frames, wait-state, wait-signal), or feeds input through the
// engine's input queue exactly as a window driver does -- one batch per
// frame, each handled in the next frame's Input phase -- and holds once the
// frame after its last event has run. Input steps aim at what is on the
// screen when they begin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/AutomationTarget.h"
#include "automation/ScriptStep.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {
class IRenderBackend;
}
class SignalLog;

enum class StepOutcome { Running, Passed, Failed };

class StepRunner final {
 public:
  // Frames a drag takes between its press and its release.
  static constexpr int DragMoves = 10;

  StepRunner(const AutomationTarget& target, const SignalLog& signals);
  ~StepRunner();
  StepRunner(const StepRunner&) = delete;
  StepRunner& operator=(const StepRunner&) = delete;

  // signalsFrom: where in the signal log wait-signal starts to look.
  void Begin(const ScriptStep& step, size_t signalsFrom);
  // At the end of every frame, the one Begin was called in first.
  StepOutcome Advance();
  const std::string& Failure() const { return failure_; }
  std::uint64_t FramesTaken() const { return elapsed_; }

 private:
  using Poll = std::function<StepOutcome()>;

  StepOutcome Start();
  StepOutcome Fail(std::string why);
  StepOutcome Schedule(std::vector<std::pair<std::uint64_t, engine::InputEvent>> events);
  StepOutcome Tap(engine::Vector2 at);
  StepOutcome Drag(engine::Vector2 from, engine::Vector2 to, int moves);
  StepOutcome Press();
  StepOutcome TapPath();
  StepOutcome BoardStep();
  StepOutcome Swipe();
  StepOutcome WaitState();
  StepOutcome WaitSignal();
  StepOutcome ExpectText();
  StepOutcome ExpectNoText();
  StepOutcome ExpectLabel();
  StepOutcome ExpectShown();
  StepOutcome ExpectNoSignal();
  StepOutcome ExpectState();
  StepOutcome Dump();
  StepOutcome Screenshot();
  StepOutcome ExpectTextsFit();
  // Draws the next frame, offscreen when headless, then asks `check` about it.
  StepOutcome WithDrawnFrame(const std::function<StepOutcome(engine::Engine&, engine::IRenderBackend&)>& check);
  StepOutcome EditorStep();
  std::uint64_t Now() const;

  AutomationTarget target_;
  const SignalLog& signals_;
  ScriptStep step_;
  size_t signalsFrom_ = 0;
  std::uint64_t startFrame_ = 0;
  std::uint64_t elapsed_ = 0;
  bool started_ = false;
  std::string failure_;
  std::vector<std::pair<std::uint64_t, engine::InputEvent>> schedule_;  // frame offset -> event
  size_t nextEvent_ = 0;
  Poll poll_;
  std::unique_ptr<engine::IRenderBackend> offscreen_;
};
