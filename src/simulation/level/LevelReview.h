// LevelReview: what the designers' check finds in a level that was read and
// built: errors (the level cannot be played: a run that can never end, a
// passenger the board has no view for) and warnings (it plays, but probably
// not as meant). `offboard-sim check` prints them and the level editor
// refuses to save a level with an error, so the two never disagree.
#pragma once

#include <string>
#include <vector>

#include "simulation/level/MapConfig.h"

class IMap;

struct LevelFindings {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

namespace LevelReview {

// config is the level as read, map what the builder made of it.
LevelFindings Review(const MapConfig& config, IMap& map);

// "(x, y)", as the tool's messages name a cell.
std::string DescribeCell(CellPosition cell);

}  // namespace LevelReview
