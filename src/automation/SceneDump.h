// SceneDump: the visible scene as JSON, for bug reports and for writing
// scripts -- the screen size, every visible UI object front-most first (its
// path, screen rectangle, own texts, bound operations and whether a press
// would reach a usable control there) and, when a board is shown, the
// screen centre of each of its cells.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}
class MapView;

class SceneDump final {
 public:
  static nlohmann::ordered_json Of(const engine::Scene& scene, const MapView* board);
};
