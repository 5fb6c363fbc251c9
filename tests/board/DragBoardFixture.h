// DragBoardFixture: the real board of a small cabin (board templates,
// MapView, passenger views) with drag-and-drop running on it, driven by
// engine input events as a player's finger would. The templates are read
// once per test suite (SuiteBoardAssets).
#pragma once

#include <memory>

#include "DragFixture.h"
#include "board/input/DragDropSystem.h"
#include "board/views/MapView.h"
#include "engine/input/InputEvent.h"

namespace dragtest {

class DragBoardFixture : public DragFixture {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Loads the board keys, selects the level, builds the board and starts
  // drag-and-drop, as the swap phase does.
  void Build(const nlohmann::json& level);
  // The screen position of a cell's centre through the board camera.
  engine::Vector2 ScreenOf(int x, int y) const;
  engine::SceneObject* ViewOn(int x, int y) const;
  void Press(engine::Vector2 screen);
  void MoveTo(engine::Vector2 screen);
  void Release(engine::Vector2 screen);
  void Drag(CellPosition from, CellPosition to);

  MapView* board = nullptr;
  std::unique_ptr<DragDropSystem> dragDrop;
};

}  // namespace dragtest
