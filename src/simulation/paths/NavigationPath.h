// NavigationPath: the one INavigationPath.
#pragma once

#include "simulation/paths/INavigationPath.h"

// Holds the points still to be walked, the next one first.
class NavigationPath final : public INavigationPath {
 public:
  // Without points it is the route of a walker already at its goal.
  explicit NavigationPath(std::vector<engine::Vector2> points = {}) : points_(std::move(points)) {}

  float DistanceBetweenPathPoints() const override { return 0.0f; }
  const std::vector<engine::Vector2>& PathPoints() const override { return points_; }
  engine::Vector2 GetNextPathPoint() override;
  bool HasNextPathPoint() const override { return !points_.empty(); }
  std::int64_t PathCost() const override { return cost_; }
  void SetPathCost(std::int64_t cost) override { cost_ = cost; }

 private:
  std::vector<engine::Vector2> points_;
  // Price of the whole route as set by the finder; taking points does not lower it.
  std::int64_t cost_ = 0;
};
