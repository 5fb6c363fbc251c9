#include "simulation/paths/GridPathMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"

GridPathMap::GridPathMap(const IMap& map, CellPosition start)
    : sizeX_(std::max(0, map.SizeX())),
      sizeY_(std::max(0, map.SizeY())),
      start_(start),
      tiles_(static_cast<size_t>(sizeX_) * static_cast<size_t>(sizeY_)) {
  // The start's cost is written below; a start outside would land elsewhere on the heap.
  if (!Contains(start)) {
    throw std::out_of_range("the search start (" + std::to_string(start.x) + ", " + std::to_string(start.y) +
                            ") lies outside the " + std::to_string(sizeX_) + " x " + std::to_string(sizeY_) + " grid");
  }
  for (std::int32_t x = 0; x < sizeX_; ++x) {
    for (std::int32_t y = 0; y < sizeY_; ++y) {
      PathMapTile& tile = tiles_[Index({x, y})];
      tile.ConnectedTile = map.GetGridField(x, y);
      tile.Cell = {x, y};
    }
  }
  Start().CurrentPathCosts = 0;
}

PathMapTile* GridPathMap::Find(const IMapTile& tile) {
  const CellPosition cell = ToCell(tile.GridPosition());
  return Contains(cell) ? &At(cell) : nullptr;
}

void GridPathMap::RelaxNeighbours(PathMapTile& tile) {
  if (tile.ConnectedTile) {
    for (IMapTile* neighbour : tile.ConnectedTile->Neighbours()) {
      if (!neighbour) continue;
      PathMapTile* next = Find(*neighbour);
      if (!next || next->Cell == start_) continue;
      const std::int64_t candidate = tile.CurrentPathCosts + static_cast<std::int64_t>(neighbour->CostsToPass());
      if (candidate < next->CurrentPathCosts && !next->Closed) {
        next->CurrentPathCosts = candidate;
        next->PreviousTile = &tile;
        open_.emplace(candidate, Index(next->Cell));
      }
    }
  }
  tile.Closed = true;
}

PathMapTile& GridPathMap::FindClosestOpen() {
  // A cell never given a cost cannot lead anywhere: a scan would pick one
  // only when no cell with a cost is open, and the search then ends as it
  // does at the start.
  while (!open_.empty()) {
    const auto [cost, index] = open_.top();
    PathMapTile& tile = tiles_[index];
    if (!tile.Closed && tile.CurrentPathCosts == cost) return tile;
    open_.pop();
  }
  return Start();
}
