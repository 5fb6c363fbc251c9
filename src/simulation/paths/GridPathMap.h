// GridPathMap: the working data of one search over a map, one PathMapTile
// per cell. Built for every search and dropped after it. The open cells
// with a known cost wait in a heap ordered by cost, then by their place in
// the column-by-column scan, so the next cell is found without scanning the
// grid and is the very cell a scan would pick.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "simulation/grid/CellPosition.h"

class IMap;
class IMapTile;

struct PathMapTile {
  IMapTile* ConnectedTile = nullptr;
  bool Closed = false;
  std::int64_t CurrentPathCosts = std::numeric_limits<std::int64_t>::max();
  PathMapTile* PreviousTile = nullptr;
  CellPosition Cell;
};

class GridPathMap final {
 public:
  // Throws std::out_of_range when the start lies outside the map's grid.
  GridPathMap(const IMap& map, CellPosition start);

  std::int32_t SizeX() const { return sizeX_; }
  std::int32_t SizeY() const { return sizeY_; }
  PathMapTile& At(CellPosition cell) { return tiles_[Index(cell)]; }
  PathMapTile& Start() { return At(start_); }
  // The tile of a map tile's cell, or null when outside.
  PathMapTile* Find(const IMapTile& tile);
  bool Contains(CellPosition cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < sizeX_ && cell.y < sizeY_; }

  void RelaxNeighbours(PathMapTile& tile);
  // Column by column, bottom to top: the first open cell of the lowest cost;
  // the start cell when no open cell with a known cost is left.
  PathMapTile& FindClosestOpen();

 private:
  size_t Index(CellPosition cell) const {
    return static_cast<size_t>(cell.x) * static_cast<size_t>(sizeY_) + static_cast<size_t>(cell.y);
  }

  std::int32_t sizeX_;
  std::int32_t sizeY_;
  CellPosition start_;
  std::vector<PathMapTile> tiles_;
  // (cost, scan index) of every cost a cell was given; an entry whose cell
  // has closed or has been given a lower cost since is stale and skipped.
  using OpenEntry = std::pair<std::int64_t, size_t>;
  std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> open_;
};
