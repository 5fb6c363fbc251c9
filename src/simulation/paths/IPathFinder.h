// IPathFinder: cheapest routes over the active map's tile graph. Other
// entities are ignored; who stands where is the walkers' business.
#pragma once

#include <memory>
#include <vector>

#include "simulation/paths/INavigationPath.h"

class IPathFinder {
 public:
  virtual ~IPathFinder() = default;
  // None (null) when the end cannot be reached or lies outside the grid.
  virtual std::unique_ptr<INavigationPath> GetPath(engine::Vector2 start, engine::Vector2 end) = 0;
  // The cheapest of the paths to the exits, the earlier exit winning a tie;
  // none for an empty list or when no exit can be reached.
  virtual std::unique_ptr<INavigationPath> GetPathToClosestExit(engine::Vector2 start,
                                                                const std::vector<engine::Vector2>& potentialExits) = 0;
};
