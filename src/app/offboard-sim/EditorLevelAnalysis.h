// EditorLevelAnalysis: the one place where the level editor meets the tool's
// run and solver: the grade of the edited level as `offboard-sim run` gives
// it (no swaps), and the solver's best answer as `offboard-sim solve` finds
// it (the best grade within the level's swaps, with the fewest swaps, door
// buttons included). Swapping the solver for another means changing this
// file only.
#pragma once

#include "composition/editor/ILevelAnalysis.h"

class EditorLevelAnalysis final : public ILevelAnalysis {
 public:
  // An answer takes at most this long; what was proven by then is told.
  static constexpr double TimeLimitSeconds = 5.0;

  LevelAnswer Grade(const std::string& levelText) override;
  LevelAnswer Solve(const std::string& levelText) override;
};
