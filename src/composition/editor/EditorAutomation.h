// EditorAutomation: the editor steps of a script, acted out on the level
// editor as its panel acts them (the same LevelEditor actions). An edit
// holds once the board shows it; editor-test-play holds once the run is
// graded and the evaluation screen is up; editor-resume once the editor is
// back; editor-grade and editor-solve once the answer is in the status line.
// A refused action fails its step with the status line's reason.
#pragma once

#include "automation/IEditorAutomation.h"

class IGameStateMachine;
class LevelEditor;

class EditorAutomation final : public IEditorAutomation {
 public:
  // Frames a test play may take to reach its evaluation.
  static constexpr int MaxTestPlayFrames = 20000;

  EditorAutomation(LevelEditor& editor, IGameStateMachine& gsm) : editor_(editor), gsm_(gsm) {}

  bool Ready() const override;
  Status Begin(const ScriptStep& step) override;
  Status Poll(const ScriptStep& step) override;

 private:
  Status Refused() const;

  LevelEditor& editor_;
  IGameStateMachine& gsm_;
  int polls_ = 0;
};
