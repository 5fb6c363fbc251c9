// EditorLevelAnalysis: the one place where the level editor meets the tool's
// run and solver: the grade of the edited level as `offboard-sim run` gives
// it (no swaps), and the solver's best answer as `offboard-sim solve` finds
// it (up to two drags, the level's door buttons included). Swapping the
// solver for another means changing this file only.
#pragma once

#include "composition/editor/ILevelAnalysis.h"

class EditorLevelAnalysis final : public ILevelAnalysis {
 public:
  // The most runs an answer may take: a few seconds on a content cabin.
  static constexpr int MaxRuns = 3000;
  static constexpr int MaxDepth = 2;

  LevelAnswer Grade(const std::string& levelText) override;
  LevelAnswer Solve(const std::string& levelText) override;
};
