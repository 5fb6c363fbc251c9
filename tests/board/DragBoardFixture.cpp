/*
 * Sets up the real board for drag tests and turns grid cells into touches on it. Build must come
 * first, since it creates the board and the drag-and-drop that the other helpers work with.
 * ScreenOf maps a cell to a screen point, and the gesture helpers push an event at such a point
 * for pointer 0 and then run one frame, so a test can check the result straight after the call.
 */
#include "DragBoardFixture.h"

#include "SuiteBoardAssets.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "board/passenger/PassengerGridView.h"
#include "engine/render/Camera.h"
#include "engine/routines/IRoutineRunner.h"
#include "simulation/grid/GridMath.h"

namespace dragtest {

void DragBoardFixture::SetUpTestSuite() { boardtest::SuiteBoardAssets::Read(); }

void DragBoardFixture::TearDownTestSuite() { boardtest::SuiteBoardAssets::Forget(); }

void DragBoardFixture::Build(const nlohmann::json& level) {
  auto& assets = Services().Resolve<IAssetProvider>();
  const std::vector<std::string> keys(AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end());
  boardtest::SuiteBoardAssets::OfferTo(Engine().Assets());
  Services().Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAssets(keys));
  Frames(3);
  for (const auto& key : keys) ASSERT_TRUE(assets.IsLoaded(key)) << key;

  Select(level);
  board = assets.GetAssetInstance(AssetCatalogue::GameElements::MapView)->GetComponent<MapView>();
  ASSERT_NE(board, nullptr);
  board->Load(Map());
  Frames(2);  // the board subscribes and fits its camera in its first frame
  dragDrop = Services().Make<DragDropSystem>();
}

engine::Vector2 DragBoardFixture::ScreenOf(int x, int y) const {
  auto* camera = board->MapCam->GetComponent<engine::Camera>();
  const engine::Vector3 local = GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y));
  // Grid positions are local to PassengerStartPosition, so they go through its transform before
  // the camera projects them.
  const engine::Vector2 world = board->PassengerStartPosition->TransformPoint({local.x, local.y});
  return camera->WorldToScreen({world.x, world.y, 0.0f});
}

engine::SceneObject* DragBoardFixture::ViewOn(int x, int y) const {
  IGridEntity* entity = const_cast<DragBoardFixture*>(this)->EntityAt(x, y);
  for (engine::SceneObject* view : board->EntityViews()) {
    auto* passenger = view->GetComponent<PassengerGridView>();
    // Matches by observed entity, not by where the view stands, so a view still sliding to its
    // cell is found.
    if (passenger && passenger->ObservedEntity() == entity) return view;
  }
  return nullptr;
}

void DragBoardFixture::Press(engine::Vector2 screen) {
  Engine().PushInput(engine::InputEvent::Down(0, screen));
  Frames(1);
}

void DragBoardFixture::MoveTo(engine::Vector2 screen) {
  Engine().PushInput(engine::InputEvent::Move(0, screen));
  Frames(1);
}

void DragBoardFixture::Release(engine::Vector2 screen) {
  Engine().PushInput(engine::InputEvent::Up(0, screen));
  Frames(1);
}

void DragBoardFixture::Drag(CellPosition from, CellPosition to) {
  const engine::Vector2 a = ScreenOf(from.x, from.y);
  const engine::Vector2 b = ScreenOf(to.x, to.y);
  Press(a);
  // A stop halfway makes the finger travel rather than jump: from (100, 200) to (100, 500) it
  // passes (100, 350).
  MoveTo(a + (b - a) * 0.5f);
  MoveTo(b);
  Release(b);
}

}  // namespace dragtest
