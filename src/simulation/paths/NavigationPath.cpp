/*
 * Hands out route points from the front; taken points are gone from PathPoints().
 */
#include "simulation/paths/NavigationPath.h"

#include <stdexcept>

engine::Vector2 NavigationPath::GetNextPathPoint() {
  if (points_.empty()) throw std::out_of_range("NavigationPath has no further point");
  const engine::Vector2 next = points_.front();
  points_.erase(points_.begin());
  return next;
}
