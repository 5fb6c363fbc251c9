// IEditorAutomation: how the editor steps of a script (editor-tool,
// editor-cell, editor-set, editor-undo, editor-redo, editor-test-play,
// editor-resume, editor-grade, editor-solve, editor-save) reach a host that
// edits levels. A step waits until the editor is ready for it, begins its
// action, then is polled once a frame until it holds or fails.
#pragma once

#include <string>

#include "automation/ScriptStep.h"

class IEditorAutomation {
 public:
  struct Status {
    bool done = false;
    std::string error;  // not empty: the step failed
  };

  virtual ~IEditorAutomation() = default;
  // The editor takes edits: it is editing and its last edit is on the board.
  virtual bool Ready() const = 0;
  virtual Status Begin(const ScriptStep& step) = 0;
  virtual Status Poll(const ScriptStep& step) = 0;
};
