/*
 * Dijkstra's search from one cell to another, repeated per exit when the closest way out is
 * wanted. FindPath spreads out from the start over a GridPathMap, taking the cheapest open cell
 * until that is the end cell, then follows PreviousTile back to build the route. GetPath adds the
 * active map, and GetPathToClosestExit compares the costs of the routes found.
 */
#include "simulation/paths/GridPathFinder.h"

#include <algorithm>
#include <limits>

#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"
#include "simulation/paths/GridPathMap.h"
#include "simulation/paths/NavigationPath.h"

std::unique_ptr<INavigationPath> GridPathFinder::GetPath(engine::Vector2 start, engine::Vector2 end) {
  IMap* map = gameModel_.ActiveMap();
  return map ? FindPath(*map, start, end) : nullptr;
}

std::unique_ptr<INavigationPath> GridPathFinder::GetPathToClosestExit(
    engine::Vector2 start, const std::vector<engine::Vector2>& potentialExits) {
  std::unique_ptr<INavigationPath> best;
  for (const engine::Vector2& exit : potentialExits) {
    auto path = GetPath(start, exit);
    // An unreachable exit takes no part in the choice.
    if (path && (!best || path->PathCost() < best->PathCost())) best = std::move(path);
  }
  return best;
}

std::unique_ptr<INavigationPath> GridPathFinder::FindPath(const IMap& map, engine::Vector2 start, engine::Vector2 end) {
  const CellPosition startCell = ToCell(start);
  const CellPosition endCell = ToCell(end);
  const auto inside = [&map](CellPosition cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < map.SizeX() && cell.y < map.SizeY();
  };
  // Before the search map is made, which writes the start cell's cost.
  if (!inside(startCell) || !inside(endCell)) return nullptr;
  GridPathMap pathMap(map, startCell);
  // Already there: an empty route of cost 0, not null, which would mean unreachable.
  if (startCell == endCell) return std::make_unique<NavigationPath>();

  // The start is relaxed by hand, because FindClosestOpen returns it as the sign that nothing open
  // is left.
  pathMap.RelaxNeighbours(pathMap.Start());
  PathMapTile* current = &pathMap.FindClosestOpen();
  while (!(current->Cell == endCell)) {
    // Nothing open is reachable any more: the end cannot be reached.
    if (current == &pathMap.Start() || current->CurrentPathCosts == std::numeric_limits<std::int64_t>::max()) {
      return nullptr;
    }
    pathMap.RelaxNeighbours(*current);
    current = &pathMap.FindClosestOpen();
  }
  if (current->CurrentPathCosts == std::numeric_limits<std::int64_t>::max()) return nullptr;

  std::vector<engine::Vector2> points;
  // Goes back from the end and leaves the start out, as a route begins with the first cell to step
  // onto.
  for (PathMapTile* step = current; step && step != &pathMap.Start(); step = step->PreviousTile) {
    points.push_back(ToVector(step->Cell));
  }
  std::reverse(points.begin(), points.end());
  auto path = std::make_unique<NavigationPath>(std::move(points));
  // Steps onto tiles costing 1 and 3 make 4; the start's own tile is not charged.
  path->SetPathCost(current->CurrentPathCosts);
  return path;
}
