// SolveSearch: the search behind `offboard-sim solve`: every combination of
// drags the level allows at its start (after fixed ones), each run through
// the real simulation, and the combinations that pass, best first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Scenario.h"
#include "SimSession.h"

struct SolveOptions {
  std::vector<ScriptedSwap> after;  // applied first, in order
  int depth = 1;                    // drags tried on top of them
  int maxRuns = 200000;
  bool doors = false;  // also with each door closed
};

struct SolveAttempt {
  std::vector<ScriptedSwap> swaps;
  std::vector<DoorControlDoor> closes;
  ScenarioOutcome outcome;
};

struct SolveResult {
  std::vector<SolveAttempt> passes;  // best grade, shortest run, fewest swaps first
  int runs = 0;
  bool complete = true;  // the search ended before maxRuns
};

// The file must load (SimSession::Load); nullopt with refusal set when one
// of the `after` drags is refused.
std::optional<SolveResult> SolveLevel(const LevelFile& file, const SolveOptions& options, std::string& refusal);

std::string DragText(const ScriptedSwap& swap);
