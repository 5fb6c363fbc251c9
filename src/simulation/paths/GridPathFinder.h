// GridPathFinder: shortest-path search on the game model's active map, the
// price of a step being the CostsToPass of the tile stepped onto. Ties go to
// the cell visited first (lowest x, then lowest y) and, between exits, to
// the exit listed first.
#pragma once

#include "simulation/paths/IPathFinder.h"

class IGameModel;
class IMap;

class GridPathFinder final : public IPathFinder {
 public:
  explicit GridPathFinder(IGameModel& gameModel) : gameModel_(gameModel) {}

  std::unique_ptr<INavigationPath> GetPath(engine::Vector2 start, engine::Vector2 end) override;
  std::unique_ptr<INavigationPath> GetPathToClosestExit(engine::Vector2 start,
                                                        const std::vector<engine::Vector2>& potentialExits) override;

  // The search itself, on any map.
  static std::unique_ptr<INavigationPath> FindPath(const IMap& map, engine::Vector2 start, engine::Vector2 end);

 private:
  IGameModel& gameModel_;
};
