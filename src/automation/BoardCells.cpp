/*
 * Finds cells by asking the board for the view at a grid position and projecting that view's
 * position through the board's camera. Callers can pass in the board that FindBoard picks.
 */
#include "automation/BoardCells.h"

#include "board/views/MapView.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

std::optional<engine::Vector2> BoardCells::ScreenCentre(const MapView& board, int x, int y) {
  engine::SceneObject* cell = board.CellView(x, y);
  engine::SceneObject* cameraObject = board.Camera();
  const engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!cell || !camera) return std::nullopt;
  return camera->WorldToScreen(cell->Position());
}

std::vector<BoardCell> BoardCells::All(const MapView& board) {
  std::vector<BoardCell> cells;
  for (int x = 0; board.CellView(x, 0); ++x) {
    // A column ends at its first missing view, so columns may differ in length, but cells beyond a
    // gap are not listed.
    for (int y = 0; board.CellView(x, y); ++y) {
      if (auto screen = ScreenCentre(board, x, y)) cells.push_back({x, y, *screen});
    }
  }
  return cells;
}

MapView* BoardCells::FindBoard(const engine::Scene& scene) {
  for (engine::SceneObject* object : scene.AllObjects(false)) {
    if (auto* board = object->GetComponent<MapView>(); board && board->IsActiveAndEnabled()) return board;
  }
  return nullptr;
}
