/*
 * Carries out one script step at a time against a running engine, spread over frames. Begin stores
 * the step and clears what the last one left; Advance measures the frames since then, and its
 * first call also starts the step. A step settles at once, leaves a poll to be asked again, or
 * leaves a schedule of input events that Advance feeds to the engine as they fall due. Failures go
 * through Fail, which keeps the reason. Checks build a new view of the visible scene, so they
 * judge it as it is at that moment.
 */
#include "automation/StepRunner.h"

#include <algorithm>
#include <fstream>
#include <typeinfo>

#include "automation/BoardCells.h"
#include "automation/IEditorAutomation.h"
#include "automation/SceneDump.h"
#include "automation/SignalLog.h"
#include "automation/VisibleScene.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/TextFit.h"
#include "engine/signals/SignalBus.h"

namespace {

// Cuts the fractions off, as whole pixels are enough for a message.
std::string Point(engine::Vector2 p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

std::string CellName(const ScriptCell& cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }

// What a press at the point would land on first, if anything.
engine::SceneObject* FrontMostAt(engine::Engine& engine, engine::Vector2 point) {
  return engine.Events().HitTest(point).object;
}

// A hit on a descendant counts as well: a label inside a button may be the object in front, yet it
// belongs to the button.
bool Reaches(engine::SceneObject* hit, const engine::SceneObject& control) {
  return hit && (hit == &control || hit->IsDescendantOf(control));
}

}  // namespace

StepRunner::StepRunner(const AutomationTarget& target, const SignalLog& signals) : target_(target), signals_(signals) {}

StepRunner::~StepRunner() {
  // A step can be dropped between attaching the offscreen backend and looking at its frame. The
  // engine has to let go of it here, before the member is destroyed and its pointer dangles.
  if (offscreen_) target_.engine->SetRenderBackend(nullptr);
}

std::uint64_t StepRunner::Now() const { return target_.engine->Loop().FrameCount(); }

// Starts nothing yet; the action waits for the first Advance. signalsFrom is a position in the
// signal log, and firings before it are ignored by the signal steps.
void StepRunner::Begin(const ScriptStep& step, size_t signalsFrom) {
  step_ = step;
  signalsFrom_ = signalsFrom;
  startFrame_ = Now();
  elapsed_ = 0;
  started_ = false;
  failure_.clear();
  schedule_.clear();
  nextEvent_ = 0;
  // Must be cleared, because Advance prefers a poll to the schedule and a leftover one would
  // answer for the new step.
  poll_ = nullptr;
}

StepOutcome StepRunner::Fail(std::string why) {
  failure_ = std::move(why);
  return StepOutcome::Failed;
}

// Traced for a tap: at elapsed 0 the press is pushed, at 1 the release, and at 2 the step passes,
// because 2 is past the last event's frame. Events are compared by "due or overdue", so a call
// that comes late still pushes what it missed, in order.
StepOutcome StepRunner::Advance() {
  elapsed_ = Now() - startFrame_;
  if (!started_) {
    // Set before Start, because Start may reach Schedule, which calls Advance again; otherwise the
    // two would call each other without end.
    started_ = true;
    const StepOutcome first = Start();
    // Running falls through, so a poll that Start has just set is asked in this same call. That is
    // why "frames 0" passes without waiting.
    if (first != StepOutcome::Running) return first;
  }
  if (poll_) return poll_();
  while (nextEvent_ < schedule_.size() && schedule_[nextEvent_].first <= elapsed_) {
    target_.engine->PushInput(schedule_[nextEvent_++].second);
  }
  // Holds once the frame that handled the last event has run.
  if (nextEvent_ == schedule_.size() && (schedule_.empty() || elapsed_ > schedule_.back().first)) {
    return StepOutcome::Passed;
  }
  return StepOutcome::Running;
}

StepOutcome StepRunner::Start() {
  engine::Engine& engine = *target_.engine;
  // There is no default case, so a compiler that checks switches over enums can point out a new
  // kind left out here.
  switch (step_.kind) {
    case StepKind::Frames:
      // "frames 3" begun at frame 10 passes once the engine's count reaches 13.
      poll_ = [this] { return elapsed_ >= step_.count ? StepOutcome::Passed : StepOutcome::Running; };
      return StepOutcome::Running;
    case StepKind::WaitState:
      return WaitState();
    case StepKind::WaitSignal:
      return WaitSignal();
    case StepKind::Press:
      return Press();
    case StepKind::Tap:
      return TapPath();
    case StepKind::TapCell:
    case StepKind::DragCell:
    case StepKind::DragToCell:
      return BoardStep();
    case StepKind::Swipe:
      return Swipe();
    case StepKind::Type:
      // Fails at once, since text sent without a focused field would leave the script going on as
      // if it had been typed.
      if (!engine.Events().WantsTextInput()) return Fail("no text field has the focus");
      return Schedule({{0, engine::InputEvent::TextEntered(step_.name)}});
    case StepKind::Key:
      return Schedule({{0, engine::InputEvent::KeyPressed(step_.key)}});
    case StepKind::ExpectText:
      return ExpectText();
    case StepKind::WaitText:
      // Asks ExpectText again on each poll. Its failure is kept only when the limit is reached;
      // before that the reason is cleared, because the step is still running. The text is looked
      // for before the limit counts, so one that appears on the last frame passes. wait-label
      // below works the same way.
      poll_ = [this] {
        const StepOutcome shown = ExpectText();
        if (shown == StepOutcome::Passed || elapsed_ >= step_.count) return shown;
        failure_.clear();
        return StepOutcome::Running;
      };
      return poll_();
    case StepKind::ExpectNoText:
      return ExpectNoText();
    case StepKind::ExpectLabel:
      return ExpectLabel();
    case StepKind::WaitLabel:
      poll_ = [this] {
        const StepOutcome shown = ExpectLabel();
        if (shown == StepOutcome::Passed || elapsed_ >= step_.count) return shown;
        failure_.clear();
        return StepOutcome::Running;
      };
      return poll_();
    case StepKind::ExpectShown:
    case StepKind::ExpectHidden:
      return ExpectShown();
    case StepKind::ExpectNoSignal:
      return ExpectNoSignal();
    case StepKind::ExpectState:
      return ExpectState();
    case StepKind::Dump:
      return Dump();
    case StepKind::Screenshot:
      return Screenshot();
    case StepKind::ExpectTextsFit:
      return ExpectTextsFit();
    case StepKind::Clock: {
      // As input, so a recording of the session moves the clock exactly the same.
      const auto ticks = static_cast<engine::UtcTicks>(step_.seconds * static_cast<double>(engine::TicksPerSecond));
      return Schedule({{0, engine::InputEvent::ClockJumped(ticks)}});
    }
    case StepKind::Resize:
      return Schedule(
          {{0, engine::InputEvent::Resized({static_cast<float>(step_.width), static_cast<float>(step_.height)})}});
    case StepKind::EditorTool:
    case StepKind::EditorCell:
    case StepKind::EditorSet:
    case StepKind::EditorUndo:
    case StepKind::EditorRedo:
    case StepKind::EditorTestPlay:
    case StepKind::EditorResume:
    case StepKind::EditorGrade:
    case StepKind::EditorSolve:
    case StepKind::EditorSave:
      return EditorStep();
  }
  return Fail("unknown step");
}

// Waits for the editor to take the step (coming back from a test play needs
// no ready editor), begins it, then follows it until it holds. editor-cell
// is a finger's tap on the cell, as tap-cell.
StepOutcome StepRunner::EditorStep() {
  if (!target_.editor) return Fail("no level editor runs here (offboard-sim edit)");
  enum class Phase { Waiting, Down, Up, Following };
  // The closure is mutable and lives in poll_, so phase and at last from one call to the next and
  // go away when Begin clears the poll.
  poll_ = [this, phase = Phase::Waiting, at = engine::Vector2{}]() mutable {
    IEditorAutomation& editor = *target_.editor;
    switch (phase) {
      case Phase::Waiting: {
        if (step_.kind != StepKind::EditorResume && !editor.Ready()) {
          // Editor steps carry no frame limit of their own, so the default wait is used. It bounds
          // only the wait for the editor to be ready, not the polling after the step has begun.
          if (elapsed_ >= DefaultWaitFrames) {
            return Fail("the editor did not take edits within " + std::to_string(DefaultWaitFrames) + " frames");
          }
          return StepOutcome::Running;
        }
        if (step_.kind == StepKind::EditorCell) {
          // Looked up once the editor is ready, so the cell is measured on the board shown then. A
          // board function given by the host goes before the search of the scene.
          MapView* board = target_.board ? target_.board() : BoardCells::FindBoard(target_.engine->GetScene());
          const auto centre = board ? BoardCells::ScreenCentre(*board, step_.from.x, step_.from.y) : std::nullopt;
          if (!centre) return Fail("the board has no cell " + CellName(step_.from));
          // Remembered so that the release lands where the press did, even if the cell view moves
          // in between.
          at = *centre;
          target_.engine->PushInput(engine::InputEvent::Down(0, at));
          phase = Phase::Down;
          return StepOutcome::Running;
        }
        // editor-cell never gets here: its action is the tap itself, and the editor is only asked
        // through Poll how it went.
        const IEditorAutomation::Status begun = editor.Begin(step_);
        if (!begun.error.empty()) return Fail(begun.error);
        phase = Phase::Following;
        return begun.done ? StepOutcome::Passed : StepOutcome::Running;
      }
      case Phase::Down:
        target_.engine->PushInput(engine::InputEvent::Up(0, at));
        phase = Phase::Up;
        return StepOutcome::Running;
      case Phase::Up:
        // The frame that handled the release has run: the edit, if the cell took it, is on its way.
        phase = Phase::Following;
        [[fallthrough]];
      case Phase::Following: {
        const IEditorAutomation::Status followed = editor.Poll(step_);
        if (!followed.error.empty()) return Fail(followed.error);
        return followed.done ? StepOutcome::Passed : StepOutcome::Running;
      }
    }
    return StepOutcome::Running;
  };
  return poll_();
}

StepOutcome StepRunner::Schedule(std::vector<std::pair<std::uint64_t, engine::InputEvent>> events) {
  // Event frames count from the step's start and must not decrease, because Advance looks only at
  // the next event in line. started_ has to be true by now, which Start's caller sees to.
  schedule_ = std::move(events);
  // The first batch goes into the queue now, for the next frame.
  return Advance();
}

StepOutcome StepRunner::Tap(engine::Vector2 at) {
  return Schedule({{0, engine::InputEvent::Down(0, at)}, {1, engine::InputEvent::Up(0, at)}});
}

StepOutcome StepRunner::Drag(engine::Vector2 from, engine::Vector2 to, int moves) {
  std::vector<std::pair<std::uint64_t, engine::InputEvent>> events{{0, engine::InputEvent::Down(0, from)}};
  // With 4 moves the finger is at 0.25, 0.5, 0.75 and 1 of the way on frames 1 to 4, nothing is
  // sent on frame 5, the release goes out on 6 and the step passes on 7. The last share is exactly
  // 1, so the drag ends on the target before it lets go.
  for (int i = 1; i <= moves; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(moves);
    events.push_back({static_cast<std::uint64_t>(i), engine::InputEvent::Move(0, from + (to - from) * share)});
  }
  // Held still for a frame before the release, as a finger does.
  events.push_back({static_cast<std::uint64_t>(moves + 2), engine::InputEvent::Up(0, to)});
  return Schedule(std::move(events));
}

StepOutcome StepRunner::Press() {
  engine::Engine& engine = *target_.engine;
  const VisibleScene visible(engine.GetScene());
  std::vector<const VisibleObject*> controls = visible.ControlsBoundTo(step_.name);
  if (step_.matchText) {
    // The text must be equal, not merely contained as for expect-text: "Go" does not pick a
    // control that shows "Go on".
    std::erase_if(controls, [&](const VisibleObject* control) {
      const auto texts = visible.TextsOf(*control->object, true);
      return std::find(texts.begin(), texts.end(), *step_.matchText) == texts.end();
    });
  }
  std::string which = step_.name;
  if (step_.matchText) which += " with the text '" + *step_.matchText + "'";
  if (controls.empty()) return Fail("no visible, usable control is bound to " + which);

  if (step_.index) {
    // Counts from 0 among the controls left after the text filter. With 2 controls, INDEX 2 is
    // already too far.
    if (static_cast<size_t>(*step_.index) >= controls.size()) {
      return Fail("no control " + std::to_string(*step_.index) + " bound to " + which + ": " +
                  std::to_string(controls.size()) + " visible and usable");
    }
    // Narrowed to the one asked for, so if it is covered the step fails instead of pressing
    // another match.
    controls = {controls[static_cast<size_t>(*step_.index)]};
  }
  engine::SceneObject* coveredBy = nullptr;
  for (const VisibleObject* control : controls) {
    const engine::Vector2 centre = control->screen.Center();
    engine::SceneObject* hit = FrontMostAt(engine, centre);
    // Without an INDEX the first match whose centre can really be hit is pressed, so a covered one
    // does not stop the step while another is free.
    if (Reaches(hit, *control->object)) return Tap(centre);
    if (!coveredBy) coveredBy = hit;
  }
  const VisibleObject& first = *controls.front();
  return Fail(first.object->Path() + " (" + which + ") is not reachable at " + Point(first.screen.Center()) + ": " +
              (coveredBy ? coveredBy->Path() + " is over it" : std::string("nothing takes a press there")));
}

StepOutcome StepRunner::TapPath() {
  engine::Engine& engine = *target_.engine;
  // An object missing from the active scene and one that is there but not visible give different
  // messages. Unlike Press, nothing is asked about what lies over the point; the tap goes to the
  // centre of the rectangle.
  engine::SceneObject* object = engine.GetScene().Find(step_.name);
  if (!object) return Fail("no active object at " + step_.name);
  const VisibleScene visible(engine.GetScene());
  const VisibleObject* shown = visible.Find(*object);
  if (!shown) return Fail(step_.name + " is not visible");
  return Tap(shown->screen.Center());
}

StepOutcome StepRunner::BoardStep() {
  engine::Engine& engine = *target_.engine;
  MapView* board = target_.board ? target_.board() : BoardCells::FindBoard(engine.GetScene());
  if (!board) return Fail("no board is shown");
  // Start and target are both resolved before any input is sent, so a wrong cell fails the step
  // without leaving a finger down on the screen.
  if (step_.kind == StepKind::DragToCell) {
    // From a control (a booster button) onto the board.
    engine::SceneObject* object = engine.GetScene().Find(step_.name);
    if (!object) return Fail("no active object at " + step_.name);
    const VisibleScene visible(engine.GetScene());
    const VisibleObject* shown = visible.Find(*object);
    if (!shown) return Fail(step_.name + " is not visible");
    const auto to = BoardCells::ScreenCentre(*board, step_.to.x, step_.to.y);
    if (!to) return Fail("the board has no cell " + CellName(step_.to));
    return Drag(shown->screen.Center(), *to, DragMoves);
  }
  const auto from = BoardCells::ScreenCentre(*board, step_.from.x, step_.from.y);
  if (!from) return Fail("the board has no cell " + CellName(step_.from));
  // A tap returns before step_.to is read, since tap-cell never sets it.
  if (step_.kind == StepKind::TapCell) return Tap(*from);
  const auto to = BoardCells::ScreenCentre(*board, step_.to.x, step_.to.y);
  if (!to) return Fail("the board has no cell " + CellName(step_.to));
  return Drag(*from, *to, DragMoves);
}

StepOutcome StepRunner::Swipe() {
  const engine::Vector2 size = target_.engine->GetScene().ScreenSize();
  const engine::Vector2 centre = size * 0.5f;
  // Taken from the shorter side, so the path stays on the screen in all four directions. On a 1000
  // by 2000 screen the centre is (500, 1000) and the reach 300: "left" runs from (800, 1000) to
  // (200, 1000).
  const float reach = 0.3f * std::min(size.x, size.y);
  engine::Vector2 direction{0.0f, 0.0f};
  if (step_.name == "left") direction = {-1.0f, 0.0f};
  if (step_.name == "right") direction = {1.0f, 0.0f};
  // Screen y grows upwards from the lower edge, so up is positive.
  if (step_.name == "up") direction = {0.0f, 1.0f};
  if (step_.name == "down") direction = {0.0f, -1.0f};
  return Drag(centre - direction * reach, centre + direction * reach, DragMoves / 2);
}

StepOutcome StepRunner::WaitState() {
  if (!target_.currentState) return Fail("this host has no states to wait for");
  poll_ = [this] {
    // The state is sampled at each poll, so one that comes and goes between two polls is not
    // noticed. It is compared before the limit, which lets a state reached on the last frame pass.
    const std::string state = target_.currentState();
    if (state == step_.name) return StepOutcome::Passed;
    if (elapsed_ >= step_.count) {
      return Fail("the state is " + state + ", not " + step_.name + ", after " + std::to_string(elapsed_) + " frames");
    }
    return StepOutcome::Running;
  };
  return poll_();
}

StepOutcome StepRunner::WaitSignal() {
  if (!target_.signals) return Fail("this host has no signal bus");
  const auto names = target_.signals->DeclaredNames();
  // A misspelt name fails now, with a clear reason, instead of after the whole wait.
  if (std::find(names.begin(), names.end(), step_.name) == names.end()) {
    return Fail("no signal " + step_.name + " is declared");
  }
  poll_ = [this] {
    // Reads the log rather than listening from now on, so a firing that was logged after the mark
    // but before this poll still counts.
    if (signals_.Contains(step_.name, signalsFrom_)) return StepOutcome::Passed;
    if (elapsed_ >= step_.count) {
      return Fail(step_.name + " has not fired after " + std::to_string(elapsed_) + " frames");
    }
    return StepOutcome::Running;
  };
  return poll_();
}

StepOutcome StepRunner::ExpectText() {
  const VisibleScene visible(target_.engine->GetScene());
  const auto texts = visible.AllTexts();
  for (const std::string& text : texts) {
    if (text.find(step_.name) != std::string::npos) return StepOutcome::Passed;
  }
  std::string shown;
  // Eight texts at most, to keep the message readable on a full screen.
  for (size_t i = 0; i < texts.size() && i < 8; ++i) shown += (i ? " | " : "") + texts[i];
  return Fail("no visible text contains '" + step_.name + "'" + (texts.empty() ? "; none shows" : "; shown: " + shown) +
              (step_.kind == StepKind::WaitText ? " after " + std::to_string(elapsed_) + " frames" : ""));
}

StepOutcome StepRunner::ExpectNoText() {
  const VisibleScene visible(target_.engine->GetScene());
  for (const std::string& text : visible.AllTexts()) {
    // Contained is enough, as in ExpectText, so looking for "Go" also fails on "Go on".
    if (text.find(step_.name) != std::string::npos) return Fail("'" + text + "' is shown");
  }
  return StepOutcome::Passed;
}

StepOutcome StepRunner::ExpectLabel() {
  const VisibleScene visible(target_.engine->GetScene());
  const auto objects = visible.AtPath(step_.name);
  if (objects.empty()) return Fail("nothing is shown at " + step_.name);
  std::string shown;
  // Several objects can share a path; one exact match among their texts is enough. The texts seen
  // on the way are gathered only for the failure message.
  for (const VisibleObject* object : objects) {
    for (const std::string& text : visible.TextsOf(*object->object, true)) {
      if (text == *step_.matchText) return StepOutcome::Passed;
      shown += (shown.empty() ? "" : " | ") + text;
    }
  }
  return Fail(step_.name + " shows " + (shown.empty() ? std::string("no text") : "'" + shown + "'") + ", not '" +
              *step_.matchText + "'" +
              (step_.kind == StepKind::WaitLabel ? " after " + std::to_string(elapsed_) + " frames" : ""));
}

StepOutcome StepRunner::ExpectShown() {
  const VisibleScene visible(target_.engine->GetScene());
  int drawn = 0;
  for (const VisibleObject* object : visible.AtPath(step_.name)) {
    // An object can be listed at the path without drawing anything, and then it does not count as
    // shown.
    if (visible.Draws(*object)) ++drawn;
  }
  const std::string count = std::to_string(drawn) + (drawn == 1 ? " is" : " are");
  if (step_.kind == StepKind::ExpectHidden) {
    return drawn == 0 ? StepOutcome::Passed : Fail(count + " shown at " + step_.name);
  }
  // With COUNT the number must match exactly: 3 drawn objects fail "expect-shown PATH 2". Without
  // it, one or more will do.
  if (step_.index ? drawn == *step_.index : drawn > 0) return StepOutcome::Passed;
  return Fail(count + " shown at " + step_.name + (step_.index ? ", not " + std::to_string(*step_.index) : ""));
}

StepOutcome StepRunner::ExpectNoSignal() {
  if (!target_.signals) return Fail("this host has no signal bus");
  const auto names = target_.signals->DeclaredNames();
  // An undeclared name can never fire, so without this check a misspelt one would pass every time.
  if (std::find(names.begin(), names.end(), step_.name) == names.end()) {
    return Fail("no signal " + step_.name + " is declared");
  }
  if (!signals_.Contains(step_.name, signalsFrom_)) return StepOutcome::Passed;
  return Fail(step_.name + " has fired " + std::to_string(signals_.Count(step_.name, signalsFrom_)) +
              " times since the step before began");
}

StepOutcome StepRunner::ExpectState() {
  if (!target_.currentState) return Fail("this host has no states");
  const std::string state = target_.currentState();
  return state == step_.name ? StepOutcome::Passed : Fail("the state is " + state + ", not " + step_.name);
}

StepOutcome StepRunner::Dump() {
  engine::Engine& engine = *target_.engine;
  MapView* board = target_.board ? target_.board() : BoardCells::FindBoard(engine.GetScene());
  nlohmann::ordered_json dump = SceneDump::Of(engine.GetScene(), board);
  // Added after the scene's own keys, so they come last in the file. "state" is left out when the
  // host has no states.
  dump["frame"] = Now();
  if (target_.currentState) dump["state"] = target_.currentState();
  std::ofstream out(step_.name);
  out << dump.dump(2) << "\n";
  // One check covers both a file that did not open and a failed write, as either leaves the stream
  // in a failed state.
  if (!out) return Fail("cannot write " + step_.name);
  return StepOutcome::Passed;
}

StepOutcome StepRunner::WithDrawnFrame(
    const std::function<StepOutcome(engine::Engine&, engine::IRenderBackend&)>& check) {
  engine::Engine& engine = *target_.engine;
  // Headless the engine draws nowhere: an offscreen backend of the screen's
  // size is attached for the frame that is looked at.
  if (dynamic_cast<engine::NullRenderBackend*>(&engine.Backend())) {
    const engine::Vector2 size = engine.GetScene().ScreenSize();
    offscreen_ = engine::SdlRenderBackend::CreateOffscreen(
        static_cast<int>(size.x), static_cast<int>(size.y),
        engine::FontFiles{engine.Options().fontFile, engine.Options().boldFontFile});
    if (!offscreen_) return Fail("no offscreen renderer to draw the frame");
    engine.SetRenderBackend(offscreen_.get());
  }
  engine.GetRenderer().Invalidate();
  // check is captured by value: the caller's function object is gone by the time a later frame
  // runs the poll.
  poll_ = [this, check] {
    // Advance asks this poll in the same call that set it, before the engine has run another
    // frame, so elapsed 0 has nothing new to look at.
    if (elapsed_ < 1) return StepOutcome::Running;
    engine::Engine& drawn = *target_.engine;
    // The check comes first because it reads the backend. Afterwards the engine is detached before
    // the backend is destroyed, so it never holds a dead pointer.
    const StepOutcome outcome = check(drawn, drawn.Backend());
    if (offscreen_) {
      drawn.SetRenderBackend(nullptr);
      offscreen_.reset();
    }
    return outcome;
  };
  return StepOutcome::Running;
}

StepOutcome StepRunner::Screenshot() {
  // Requested before the frame is drawn; whether it worked is read by the check, one frame or more
  // later.
  target_.engine->GetRenderer().RequestScreenshot(step_.name);
  return WithDrawnFrame([this](engine::Engine& drawn, engine::IRenderBackend&) {
    return drawn.GetRenderer().LastScreenshotSucceeded() ? StepOutcome::Passed : Fail("cannot write " + step_.name);
  });
}

StepOutcome StepRunner::ExpectTextsFit() {
  return WithDrawnFrame([this](engine::Engine& drawn, engine::IRenderBackend& backend) {
    // Measuring needs the SDL backend. A host with some other drawing backend is not given the
    // offscreen one, so the step fails there with its own reason.
    auto* sdl = dynamic_cast<engine::SdlRenderBackend*>(&backend);
    if (!sdl) return Fail("the frame was not drawn by a renderer that measures text");
    const auto problems = engine::TextsThatDoNotFit(drawn.GetRenderer().Current(), *sdl);
    if (problems.empty()) return StepOutcome::Passed;
    std::string message = std::to_string(problems.size()) + " text(s) do not fit their boxes: " + problems.front();
    // Lists all the problems in one failure, so a layout can be put right without running the
    // script once for each text.
    for (size_t i = 1; i < problems.size(); ++i) message += "; " + problems[i];
    return Fail(message);
  });
}
