// Drag-and-drop on the real board: picking up, the ghost, following the
// finger, the drop-target marking, drops onto passengers, cells and empty
// space, the sounds, and touches while a pop-up is open.
#include "DragBoardFixture.h"
#include "board/passenger/PassengerGridView.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "simulation/grid/GridMath.h"
#include "simulation/model/ISwapHistory.h"

namespace {

using dragtest::DragBoardFixture;
using dragtest::SmallCabin;
using Sfx = UISignals::AudioSfxSignal::SFX;
using engine::Vector2;

class DragDrop : public DragBoardFixture {
 protected:
  static int DrawingOrderOf(engine::SceneObject& view) {
    auto* renderer = view.GetComponentInChildren<engine::SpriteRenderer>(true);
    // -2 stands for a view with no sprite renderer; it differs from the -1 expected after a drop,
    // so a missing renderer fails that check.
    return renderer ? renderer->Material().drawingOrder : -2;
  }
  static PassengerGridView& Passenger(engine::SceneObject* view) { return *view->GetComponent<PassengerGridView>(); }
};

TEST_F(DragDrop, PickingUpLiftsTheViewAndLeavesAHalfTransparentGhost) {
  Build(SmallCabin(2));
  engine::SceneObject* view = ViewOn(0, 1);
  ASSERT_NE(view, nullptr);
  const engine::Vector3 start = view->Position();
  Press(ScreenOf(0, 1));

  ASSERT_TRUE(dragDrop->ActiveDragObject().has_value());
  EXPECT_EQ(dragDrop->ActiveDragObject()->ViewObject, view);
  EXPECT_EQ(view->Layer(), engine::Layers::Index(DragDropSystem::DraggedObjectsLayer));
  EXPECT_EQ(DrawingOrderOf(*view), DragDropSystem::DraggedDrawingOrder);
  engine::SceneObject* ghost = dragDrop->Ghost();
  ASSERT_NE(ghost, nullptr);
  EXPECT_NE(ghost, view);
  EXPECT_TRUE(Passenger(ghost).IsTransparent());
  EXPECT_EQ(ghost->Position(), start);

  // The view follows the finger, keeping where it was grabbed.
  MoveTo(ScreenOf(0, 3));
  // From row 1 to row 3 is two cells of 3.5 world units, so the view should have risen by 7 while
  // x stays the same.
  EXPECT_NEAR(view->Position().y - start.y, 2 * 3.5f, 0.05f);
  EXPECT_NEAR(view->Position().x, start.x, 0.05f);
  Frames(3);
  EXPECT_NEAR(view->Position().y - start.y, 2 * 3.5f, 0.05f) << "a dragged view does not slide back to its cell";
}

TEST_F(DragDrop, DroppingOnAnOrdinaryPassengerExchangesThemAndCountsOneSwap) {
  Build(SmallCabin(2));
  // The entities are noted before the drop, since EntityAt looks up whoever is in the cell at the
  // time of the call.
  IGridEntity* dragged = EntityAt(0, 1);
  IGridEntity* other = EntityAt(1, 1);
  engine::SceneObject* view = ViewOn(0, 1);
  Press(ScreenOf(0, 1));
  // Kept because Ghost() returns null after the drop, and the test still has to see that the old
  // ghost was destroyed.
  engine::SceneObject* ghost = dragDrop->Ghost();
  MoveTo(ScreenOf(1, 1));
  EXPECT_TRUE(Passenger(ViewOn(1, 1)).IsScaledUp()) << "the passenger under the finger is the drop target";
  Release(ScreenOf(1, 1));

  EXPECT_EQ(EntityAt(1, 1), dragged);
  EXPECT_EQ(EntityAt(0, 1), other);
  // Two passengers change places, yet the exchange counts as one swap.
  EXPECT_EQ(Map().UsedSwaps(), 1);
  EXPECT_EQ(SoundsOf(Sfx::CHARACTER_SWIPE), 1);
  EXPECT_FALSE(dragDrop->ActiveDragObject().has_value());
  EXPECT_EQ(dragDrop->TargetObject(), nullptr);
  // ViewOn goes by entity, so (0, 1) now gives the view that was marked on (1, 1) before the drop.
  EXPECT_FALSE(Passenger(ViewOn(0, 1)).IsScaledUp());
  EXPECT_NE(view->Layer(), engine::Layers::Index(DragDropSystem::DraggedObjectsLayer));
  EXPECT_EQ(DrawingOrderOf(*view), -1);
  EXPECT_TRUE(ghost->IsDestroyed());
  EXPECT_EQ(dragDrop->Ghost(), nullptr);
  // Both views slide to their new cells.
  Frames(2);
  EXPECT_EQ(view->LocalPosition(), GridMath::GridToWorldPosition(1, 1));
}

TEST_F(DragDrop, DroppingOnAFreeSeatMovesThePassenger) {
  Build(SmallCabin(2));
  IGridEntity* dragged = EntityAt(2, 1);
  // (2, 4) has no passenger in SmallCabin, so this is a move: the old cell is left empty instead
  // of taking somebody in return.
  Drag({2, 1}, {2, 4});
  EXPECT_EQ(EntityAt(2, 4), dragged);
  EXPECT_EQ(EntityAt(2, 1), nullptr);
  EXPECT_EQ(Map().UsedSwaps(), 1);
  EXPECT_TRUE(Services().Resolve<ISwapHistory>().CanUndo());
  EXPECT_EQ(SoundsOf(Sfx::CHARACTER_SWIPE), 1);
}

TEST_F(DragDrop, DroppingBackOnItsGhostOrIntoEmptySpaceChangesNothing) {
  Build(SmallCabin(2));
  engine::SceneObject* view = ViewOn(0, 1);
  const engine::Vector3 start = view->Position();
  Press(ScreenOf(0, 1));
  // Moving off the cell first makes the release a drop back on the ghost, not a press that never
  // moved.
  MoveTo(ScreenOf(0, 2));
  Release(ScreenOf(0, 1));
  EXPECT_EQ(Map().UsedSwaps(), 0);
  EXPECT_FALSE(Services().Resolve<ISwapHistory>().CanUndo());

  Press(ScreenOf(0, 1));
  const Vector2 outside{2.0f, 2.0f};  // the screen's corner, beside the cabin
  MoveTo(outside);
  Release(outside);
  // Checked right after the single frame of the release, so the view has to be back at once rather
  // than slide there.
  EXPECT_EQ(view->Position(), start);
  EXPECT_EQ(EntityAt(0, 1)->GridPosition(), (CellPosition{0, 1}));
  EXPECT_EQ(Map().UsedSwaps(), 0);
  EXPECT_EQ(SoundsOf(Sfx::CHARACTER_SWIPE), 0);
}

TEST_F(DragDrop, KeyCharactersAndAnEmptySwapBudgetStartNoDrag) {
  Build(SmallCabin(1));
  Press(ScreenOf(4, 1));  // the key character
  EXPECT_FALSE(dragDrop->ActiveDragObject().has_value());
  EXPECT_EQ(SoundsOf(Sfx::CHARACTER_SWIPE_FAILED), 1);
  Release(ScreenOf(4, 1));

  // The budget is 1, so one used swap leaves none and even an ordinary passenger cannot be picked
  // up.
  Map().SetUsedSwaps(1);
  Press(ScreenOf(0, 1));
  EXPECT_FALSE(dragDrop->ActiveDragObject().has_value());
  EXPECT_EQ(dragDrop->Ghost(), nullptr);
  // The recorder is not cleared between the two presses, so the second failure brings the count
  // from 1 to 2.
  EXPECT_EQ(SoundsOf(Sfx::CHARACTER_SWIPE_FAILED), 2);
  Release(ScreenOf(0, 1));
}

TEST_F(DragDrop, DroppingOnAKeyCharacterPutsThePassengerBack) {
  Build(SmallCabin(2));
  IGridEntity* dragged = EntityAt(2, 1);
  Press(ScreenOf(2, 1));
  MoveTo(ScreenOf(1, 1));
  ASSERT_TRUE(Passenger(ViewOn(1, 1)).IsScaledUp());
  MoveTo(ScreenOf(4, 1));
  // A key character is never marked; the previous mark stays.
  EXPECT_FALSE(Passenger(ViewOn(4, 1)).IsScaledUp());
  EXPECT_TRUE(Passenger(ViewOn(1, 1)).IsScaledUp());
  MoveTo(ScreenOf(2, 4));  // over a free seat: no passenger is marked
  EXPECT_FALSE(Passenger(ViewOn(1, 1)).IsScaledUp());
  MoveTo(ScreenOf(4, 1));
  // The pass over the free seat has cleared the mark on (1, 1), so this drop has no marked
  // passenger left to fall back on.
  Release(ScreenOf(4, 1));
  EXPECT_EQ(EntityAt(2, 1), dragged);
  EXPECT_EQ(Map().UsedSwaps(), 0);
  EXPECT_GE(SoundsOf(Sfx::CHARACTER_SWIPE_FAILED), 1);
}

TEST_F(DragDrop, TouchesWhileAPopUpIsOpenAreIgnoredAndTheDragGoesOnAfterwards) {
  Build(SmallCabin(2));
  popUps.count = 1;
  Press(ScreenOf(0, 1));
  EXPECT_FALSE(dragDrop->ActiveDragObject().has_value());
  Release(ScreenOf(0, 1));
  popUps.count = 0;

  Press(ScreenOf(0, 1));
  ASSERT_TRUE(dragDrop->ActiveDragObject().has_value());
  // The pop-up opens in mid-drag. The move and the release go unheard, so the drag stays active
  // with no finger down.
  popUps.count = 1;
  MoveTo(ScreenOf(0, 4));
  Release(ScreenOf(0, 4));
  EXPECT_TRUE(dragDrop->ActiveDragObject().has_value()) << "the drop was ignored";
  EXPECT_EQ(Map().UsedSwaps(), 0);
  popUps.count = 0;
  Press(ScreenOf(0, 4));  // a new first finger: no second drag starts
  Release(ScreenOf(0, 4));
  // This second release ends the drag begun at (0, 1): its passenger lands on the free seat (0, 4)
  // for one swap.
  EXPECT_FALSE(dragDrop->ActiveDragObject().has_value());
  EXPECT_NE(EntityAt(0, 4), nullptr);
  EXPECT_EQ(Map().UsedSwaps(), 1);
}

TEST_F(DragDrop, APressOnAControlOverAPassengerPicksNobodyUp) {
  Build(SmallCabin(2));
  auto& canvas = Scene().CreateUIObject("Screen");
  canvas.AddComponent<engine::Canvas>();
  auto& button = Scene().CreateUIObject("Button", &canvas);
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();
  auto& rect = *button.Rect();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {120, 120};
  // The anchor is the corner at the origin and the pivot is the middle of the button, so this
  // centres it on the cell. Screen units are divided by the canvas scale: at scale 2, x = 300
  // becomes 150.
  rect.anchoredPosition = ScreenOf(0, 1) * (1.0f / Scene().CanvasScale());
  int clicks = 0;
  const auto clicked = button.GetComponent<engine::Button>()->Clicked().Connect([&clicks] { ++clicks; });
  Frames(1);
  IGridEntity* passenger = EntityAt(0, 1);

  Drag({0, 1}, {0, 4});
  EXPECT_FALSE(dragDrop->ActiveDragObject().has_value());
  EXPECT_EQ(EntityAt(0, 1), passenger);
  EXPECT_EQ(Map().UsedSwaps(), 0);
  Press(ScreenOf(0, 1));
  Release(ScreenOf(0, 1));
  // The drag above let go away from the button and gave no click; only the press and release in
  // place counts.
  EXPECT_EQ(clicks, 1) << "the press went to the control";

  button.SetActive(false);
  Frames(1);
  Press(ScreenOf(0, 1));
  EXPECT_TRUE(dragDrop->ActiveDragObject().has_value()) << "with the control gone the passenger can be picked up";
}

TEST_F(DragDrop, AfterShutDownTouchesMoveNobody) {
  Build(SmallCabin(2));
  dragDrop->ShutDown();
  IGridEntity* passenger = EntityAt(0, 1);
  Drag({0, 1}, {0, 4});
  EXPECT_EQ(EntityAt(0, 1), passenger);
  EXPECT_EQ(Map().UsedSwaps(), 0);
  // ShutDown is not repeatable: a second call is expected to throw.
  EXPECT_ANY_THROW(dragDrop->ShutDown()) << "its handlers are gone";
}

}  // namespace
