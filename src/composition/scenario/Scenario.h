// Scenario: one designer's run of a level: swaps applied exactly as the
// drag and drop applies them, door buttons pressed, then the simulation
// phase through the real clock until the game model asks for the
// evaluation, and the grade.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "signals/values/DoorType.h"
#include "simulation/evaluation/Evaluation.h"
#include "simulation/grid/CellPosition.h"

class SimSession;

struct ScriptedSwap {
  CellPosition from;
  CellPosition to;
};

struct ScenarioOutcome {
  enum class Status { Finished, Refused, NotEnded };
  Status status = Status::Finished;
  std::string message;  // why a move was refused, or why the run did not end
  Evaluation result = Evaluation::FAILED;
  int deboardedKeyCharacters = 0;
  int totalKeyCharacters = 0;
  int required = 0;
  int ticks = 0;
  int usedSwaps = 0;
  int remainingTurns = 0;
};

struct ScenarioOptions {
  std::vector<ScriptedSwap> swaps;
  std::vector<DoorControlDoor> closes;
  int maxTicks = 1000;
  std::ostream* trace = nullptr;  // one JSON line per delivered tick
};

// Applies one drag of the passenger on `from` dropped on `to`; on refusal
// returns the reason.
std::optional<std::string> ApplySwap(SimSession& session, const ScriptedSwap& swap);

// The session must have its level loaded.
ScenarioOutcome RunScenario(SimSession& session, const ScenarioOptions& options);

std::string ResultLine(const ScenarioOutcome& outcome);
std::string DescribeCell(CellPosition cell);
