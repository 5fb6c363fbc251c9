/*
 * Intersects two rectangles from their edges, clamping width and height to zero when they do not
 * meet.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x);
  const float y0 = std::max(y, o.y);
  const float x1 = std::min(XMax(), o.XMax());
  const float y1 = std::min(YMax(), o.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
