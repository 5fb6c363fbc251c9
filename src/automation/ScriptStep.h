// ScriptStep: one parsed line of an automation script -- its kind and the
// arguments it was written with, checked when the script is read so that a
// malformed step never starts a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/InputEvent.h"

enum class StepKind {
  Frames,
  WaitState,
  WaitSignal,
  Press,
  Tap,
  TapCell,
  DragCell,
  DragToCell,
  Swipe,
  Type,
  Key,
  ExpectText,
  WaitText,
  ExpectNoText,
  ExpectLabel,
  WaitLabel,
  ExpectShown,
  ExpectHidden,
  ExpectNoSignal,
  ExpectState,
  Dump,
  Screenshot,
  ExpectTextsFit,
  Clock,
  Resize,
  // The level editor's steps (offboard-sim edit).
  EditorTool,
  EditorCell,
  EditorSet,
  EditorUndo,
  EditorRedo,
  EditorTestPlay,
  EditorResume,
  EditorGrade,
  EditorSolve,
  EditorSave,
};

struct ScriptCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScriptCell&, const ScriptCell&) = default;
};

struct ScriptStep {
  int line = 0;      // 1-based line of the script
  std::string text;  // the line as written, trimmed
  StepKind kind = StepKind::Frames;
  std::string name;          // state, signal, operation, path (also drag-to-cell's), text, file, swipe direction,
                             // editor tool or field
  std::uint64_t count = 0;   // frames N; the wait's frame limit
  std::optional<int> index;  // press: the INDEX-th match, front-most first; expect-shown: COUNT; editor-set: VALUE
  std::optional<std::string> matchText;  // press: text=TEXT; expect-label, wait-label: TEXT
  ScriptCell from;                       // tap-cell, drag-cell
  ScriptCell to;                         // drag-cell, drag-to-cell
  engine::Key key = engine::Key::None;   // key
  double seconds = 0.0;                  // clock
  int width = 0;                         // resize
  int height = 0;

  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

// The frames a wait-state or wait-signal gives up after when the script says nothing.
inline constexpr std::uint64_t DefaultWaitFrames = 300;
