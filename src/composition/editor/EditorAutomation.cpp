/*
 * Carries out a script step in two phases. Begin starts the action on the editor and either
 * settles it at once or leaves it pending; Poll then says whether a pending step has come to hold.
 * Both answer with a flag and a reason: true means the step holds, false with an empty reason
 * means it is still waiting, and false with a reason means it failed.
 */
#include "composition/editor/EditorAutomation.h"

#include "composition/editor/LevelEditor.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "signals/interfaces/IGameStateMachine.h"

bool EditorAutomation::Ready() const {
  return editor_.CurrentMode() == LevelEditor::Mode::Editing && !editor_.Settling();
}

IEditorAutomation::Status EditorAutomation::Refused() const { return {false, editor_.Status()}; }

IEditorAutomation::Status EditorAutomation::Begin(const ScriptStep& step) {
  // The frame limit counts per step, so the count starts afresh here.
  polls_ = 0;
  bool taken = false;
  switch (step.kind) {
    case StepKind::EditorTool:
      return editor_.SelectTool(step.name) ? Status{true, ""} : Refused();
    case StepKind::EditorSet: {
      const auto number = LevelEdits::NumberNamed(step.name);
      if (!number) return {false, "no field '" + step.name + "' (TotalSwaps, Turns, Required)"};
      // Setting the value it has already holds.
      if (LevelEdits::Get(editor_.Config(), *number) == step.index.value_or(0)) return {true, ""};
      taken = editor_.SetNumber(*number, step.index.value_or(0));
      break;
    }
    case StepKind::EditorUndo:
      taken = editor_.Undo();
      break;
    case StepKind::EditorRedo:
      taken = editor_.Redo();
      break;
    case StepKind::EditorTestPlay:
      taken = editor_.TestPlay();
      break;
    case StepKind::EditorResume:
      taken = editor_.Resume();
      break;
    case StepKind::EditorGrade:
      taken = editor_.AskGrade();
      break;
    case StepKind::EditorSolve:
      taken = editor_.AskSolve();
      break;
    case StepKind::EditorSave:
      return editor_.Save(step.name.empty() ? std::nullopt : std::optional<std::filesystem::path>(step.name))
                 ? Status{true, ""}
                 : Refused();
    default:
      return {false, "not an editor step"};
  }
  // An action that was taken is only pending: the empty reason leaves the outcome to Poll.
  return taken ? Status{false, ""} : Refused();
}

IEditorAutomation::Status EditorAutomation::Poll(const ScriptStep& step) {
  ++polls_;
  switch (step.kind) {
    case StepKind::EditorTestPlay:
      if (gsm_.IsActive<CoreGameEvaluationState>()) return {true, ""};
      // The evaluation is looked for first, so it still counts on the last frame. Poll 20000 goes
      // on waiting and poll 20001 fails.
      if (polls_ > MaxTestPlayFrames) return {false, "the test play reached no evaluation"};
      return {};
    case StepKind::EditorGrade:
    case StepKind::EditorSolve:
      // The status line is judged only once the question is no longer open.
      if (editor_.Asking()) return {};
      return editor_.StatusIsError() ? Refused() : Status{true, ""};
    case StepKind::EditorCell:
      // The tap's edit is refused at once, or holds once it is on the board.
      if (editor_.StatusIsError()) return Refused();
      return {Ready(), ""};
    default:
      // An edit, and the way back from a test play, hold once the board shows the level.
      return {Ready(), ""};
  }
}
