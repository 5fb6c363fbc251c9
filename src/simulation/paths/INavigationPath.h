// INavigationPath: a route, from the first cell to step onto (the start cell
// is not in it) to the goal. An empty route means the goal is reached.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

class INavigationPath {
 public:
  virtual ~INavigationPath() = default;
  virtual float DistanceBetweenPathPoints() const = 0;
  virtual const std::vector<engine::Vector2>& PathPoints() const = 0;
  // Removes and returns the first point; throws std::out_of_range when empty.
  virtual engine::Vector2 GetNextPathPoint() = 0;
  virtual bool HasNextPathPoint() const = 0;
  virtual std::int64_t PathCost() const = 0;
  virtual void SetPathCost(std::int64_t cost) = 0;
};
