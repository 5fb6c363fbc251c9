// ILevelAnalysis: what the level editor asks about the level being edited:
// its grade when it is run as it stands, and the solver's answer. The edit
// command supplies it from the tool's own run and solver, so the editor never
// depends on how the solver searches. Both are called on a worker thread with
// a level text that loads.
#pragma once

#include <string>

struct LevelAnswer {
  bool ok = true;       // false: the question could not be answered (summary says why)
  std::string summary;  // one line for the editor's status line
  std::string detail;   // one JSON line for the tool's output
};

class ILevelAnalysis {
 public:
  virtual ~ILevelAnalysis() = default;
  virtual LevelAnswer Grade(const std::string& levelText) = 0;
  virtual LevelAnswer Solve(const std::string& levelText) = 0;
};
