// Scenario: one run of a level: swaps applied exactly as the drag and drop
// applies them, undos, door buttons pressed and boosters applied as the
// booster system applies them, then the simulation phase through the real
// clock until the game model asks for the evaluation, and the grade. Actions
// of the simulation phase happen between ticks, after the ticks they name.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "signals/values/ConsumableType.h"
#include "signals/values/DoorType.h"
#include "simulation/evaluation/Evaluation.h"
#include "simulation/grid/CellPosition.h"

class IConsumableFactory;
class SimSession;

struct ScriptedSwap {
  CellPosition from;
  CellPosition to;
};

// One thing the player did, in the order done.
struct ScriptedAction {
  enum class Kind { Swap, Undo, Door, Booster };
  Kind kind = Kind::Swap;
  ScriptedSwap swap;                               // Swap
  DoorControlDoor door = DoorControlDoor::UP;      // Door
  ConsumableType booster = ConsumableType::EMPTY;  // Booster
  CellPosition cell;                               // Booster: the cell it is applied to
  int tick = -1;                                   // -1: in the swap phase; else after this many simulation ticks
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
  // The swap phase begins with these swaps, then these door presses, then the actions.
  std::vector<ScriptedSwap> swaps;
  std::vector<DoorControlDoor> closes;
  std::vector<ScriptedAction> actions;     // swap-phase ones first, then by tick
  IConsumableFactory* boosters = nullptr;  // makes the boosters of Booster actions; none refuses them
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
