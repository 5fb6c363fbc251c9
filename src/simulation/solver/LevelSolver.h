// LevelSolver: the fewest swaps that reach each grade of a level, proven by
// an exhaustive search over what the player can do in the swap phase (drags
// of passengers that are not key characters, onto another such passenger or
// a free seat or aisle cell, any number of times each, then door presses),
// on the lean run (FastRun). The search goes by arrangements, not by
// sequences of drags, deepens one swap at a time and stops at the first
// proven minimum of each grade; see LevelSolver.cpp for the cuts and why
// each is sound.
//
// Results are identical for any number of jobs: the witness of a grade is
// the first in a fixed order of the candidates, whichever thread runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "signals/values/DoorType.h"
#include "simulation/evaluation/Evaluation.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/grid/CellPosition.h"

struct SolverProgress {
  int cost = 0;                // the number of swaps (drags and door presses) being searched
  long long arrangements = 0;  // distinct arrangements found so far
  long long runs = 0;          // runs made so far
  double seconds = 0.0;
  std::vector<int> found;  // per grade 1..3 the minimum found so far, -1 for none yet
};

struct SolverOptions {
  int maxSwaps = -1;  // drags searched at most; -1: the swaps the level has left
  int onlyGrade = 0;  // 0: every grade; 1, 2 or 3: that grade alone
  // Costs (drags plus door presses that close a door) searched at most;
  // -1: maxSwaps drags with any door presses. A grade none reaches is then
  // proven only up to this cost.
  int maxCost = -1;
  int jobs = 0;                   // 0: one per core
  double timeLimitSeconds = 0.0;  // 0: none
  // Whether drags that no key character's cone holds are answered from
  // their parent's run (false: every candidate is run, for comparison; the
  // minima are the same, a witness may differ).
  bool influenceCut = true;
  // Called from the calling thread about four times a second while it runs.
  std::function<void(const SolverProgress&)> progress;
};

struct SolverDrag {
  CellPosition from;
  CellPosition to;
};

struct GradeAnswer {
  Evaluation grade = Evaluation::BAD;
  enum class Status {
    Found,    // `swaps` is the proven minimum; a witness is given
    None,     // proven: nothing within the bound reaches the grade
    Unknown,  // the time limit came first; `provenAbove` says what holds
  };
  Status status = Status::Unknown;
  int swaps = 0;  // drags plus door presses, as the game counts them
  std::vector<SolverDrag> drags;
  std::vector<DoorControlDoor> closes;
  int ticks = 0;                   // of the witness run
  int deboardedKeyCharacters = 0;  // of the witness run
  // Every combination of fewer swaps than this was run and none reached the
  // grade (the minimum, once found, equals it).
  int provenAbove = 0;
  std::string reason;  // why none exists when a cut proved it for any number of swaps
};

struct SolveResult {
  std::vector<GradeAnswer> grades;  // for BAD, MEDIUM, GOOD, or the one asked for
  int maxSwaps = 0;                 // the bound searched
  bool timedOut = false;            // the time limit, or the memory bound below, stopped the search
  bool outOfMemory = false;         // more arrangements than the search keeps (40 million)
  long long arrangements = 0;
  long long runs = 0;
  long long skipped = 0;  // candidates answered by a cone without a run
  double seconds = 0.0;
  int jobs = 1;
};

SolveResult SolveLevel(const FastLevel& level, const SolverOptions& options);

// Calls solve(0) ... solve(count - 1), `atOnce` at a time on threads of their
// own, each taking the next index, and returns when all are done. Searches
// of several levels at once keep the cores busy while each search waits for
// its slowest job at the end of a layer.
void SolveSeveralAtOnce(size_t count, int atOnce, const std::function<void(size_t)>& solve);
