/*
 * Builds the JSON from one snapshot of the visible scene, so rectangles, texts and usable flags
 * agree with each other. Keys keep the order they are added in, which keeps dumps easy to compare.
 * Cells come from BoardCells and are added when the caller passes a board.
 */
#include "automation/SceneDump.h"

#include "automation/BoardCells.h"
#include "automation/VisibleScene.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"

namespace {

nlohmann::ordered_json RectJson(const engine::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

nlohmann::ordered_json SceneDump::Of(const engine::Scene& scene, const MapView* board) {
  const VisibleScene visible(scene);
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (const VisibleObject& entry : visible.Objects()) {
    nlohmann::ordered_json object{{"path", entry.object->Path()}, {"rect", RectJson(entry.screen)}};
    const auto texts = visible.TextsOf(*entry.object, false);
    if (!texts.empty()) object["texts"] = texts;
    // An object without a control gets neither "operations" nor "usable", so a missing key differs
    // from an empty list or false.
    const auto controls = entry.object->GetComponents<engine::Selectable>();
    if (!controls.empty()) {
      nlohmann::ordered_json operations = nlohmann::ordered_json::array();
      bool usable = false;
      for (const engine::Selectable* control : controls) {
        for (const std::string& operation : control->BoundOperations()) operations.push_back(operation);
        // One usable control is enough to mark the whole object usable.
        usable = usable || visible.IsUsable(*control);
      }
      object["operations"] = operations;
      object["usable"] = usable;
    }
    objects.push_back(std::move(object));
  }
  const engine::Vector2 size = scene.ScreenSize();
  nlohmann::ordered_json dump{{"screen", {size.x, size.y}}, {"objects", std::move(objects)}};
  if (board) {
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const BoardCell& cell : BoardCells::All(*board)) {
      cells.push_back({{"cell", {cell.x, cell.y}}, {"screen", {cell.screen.x, cell.screen.y}}});
    }
    dump["cells"] = std::move(cells);
  }
  return dump;
}
