// The passenger view: the animation it plays per state and direction, the
// slide and the jump, the clock holds, the icon layout, the drop-target
// marks and its end (deboarding, VIP ticket, destruction).
#include "ViewBoardFixture.h"
#include "board/passenger/PassengerGridView.h"
#include "board/views/MapView.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "signals/Signals.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/grid/GridMath.h"

using boardtest::Cabin;
using boardtest::Passenger;

namespace {

// Adds to the board fixture a way to build a board from a list of passengers, and finds views
// through the map's entities, so a view is named by its cell.
class PassengerView : public boardtest::ViewBoardFixture {
 protected:
  // Replaces the cabin's own entities with the given passengers, selects the level and builds the
  // board. Returns the view of the first entity in the map's list, so the list needs at least one
  // passenger. Tests with several reach the others through ViewAt or the entity list.
  PassengerGridView& Board(nlohmann::json passengers, bool twoExits = false) {
    auto level = Cabin(twoExits);
    level["PredefinedEntities"] = std::move(passengers);
    Select(level.dump());
    BuildBoard();
    return *ViewAt(FirstCell());
  }
  CellPosition FirstCell() { return Map().GetCurrentGridEntities().front()->GridPosition(); }
  PassengerGridView* ViewAt(CellPosition cell) { return ViewOf(Map().GetGridField(cell)->ActiveEntity()); }
  std::string State(const PassengerGridView& view) { return view.GetAnimator()->CurrentState(); }
  // Frames run at 30 to the second, and adding 0.5 rounds to the nearest frame instead of cutting
  // off. 0.55 s is 16.5 frames and becomes 17; 0.4 s stays 12.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
  // One simulation tick delivered straight, then the frames until the next.
  void Tick() {
    Bus().Fire(CoreGameSignals::SimulationTick{});
    Seconds(1.0);
  }
};

}  // namespace

// Passengers that share one idle clip must not breathe in step, so the clips start at different
// points. No frame is run here after the board is built, so the times compared are close to the
// starting ones.
TEST_F(PassengerView, SeatedPassengersIdleFromDifferentPointsOfTheCycle) {
  Board({Passenger(0, 2, "GameElements/FastPassenger1"), Passenger(1, 2, "GameElements/FastPassenger2"),
         Passenger(2, 2, "GameElements/SlowPassenger1")});
  std::vector<float> times;
  for (IGridEntity* entity : Map().GetCurrentGridEntities()) {
    PassengerGridView* view = ViewOf(entity);
    EXPECT_EQ(State(*view), "IDLE_SIT");
    EXPECT_FLOAT_EQ(view->GetAnimator()->speed, 1.5f);
    times.push_back(view->GetAnimator()->NormalisedTime());
  }
  // Neighbours in the list are compared; the first and the third may still coincide.
  EXPECT_NE(times[0], times[1]);
  EXPECT_NE(times[1], times[2]);
}

// The animation sequence of a passenger leaving by each side of the aisle
// towards each door.
TEST_F(PassengerView, AnimationFollowsTheStateAndTheDirection) {
  // A seat at x = 2 lies left of the aisle, so its passenger first walks right; one at x = 4 walks
  // left. The open door then decides between up and down, and with it whether the back or the
  // front shows at the end.
  const struct {
    int seatX;
    bool bottomExit;  // the upper door closed, so the lower exit is the one open
    const char* sideways;
    const char* along;
    const char* last;
  } cases[] = {{2, false, "WALK_RIGHT", "WALK_UP", "IDLE_BACK"},
               {4, false, "WALK_LEFT", "WALK_UP", "IDLE_BACK"},
               {2, true, "WALK_RIGHT", "WALK_DOWN", "IDLE_FRONT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seatX) + (c.bottomExit ? " down" : " up"));
    PassengerGridView& view = Board({Passenger(c.seatX, 6, "GameElements/FastPassenger1", false, 0.5f)}, c.bottomExit);
    // The door changes before the simulation begins, so the passenger chooses its way with just
    // the lower exit open.
    if (c.bottomExit) Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
    BeginSimulation(false);
    IGridEntity* entity = view.ObservedEntity();
    // The distinct animations seen, sampled every frame while ticks come once a second.
    std::vector<std::string> seen{State(view)};
    // The limit of 14 ticks makes a passenger that never gets out fail the assertion below instead
    // of looping for ever. Deboarding is looked at between ticks, so the 30 frames of the last
    // tick still run and its animations are sampled too.
    for (int tick = 0; tick < 14 && Map().DeboardedEntities().empty(); ++tick) {
      Bus().Fire(CoreGameSignals::SimulationTick{});
      for (int frame = 0; frame < 30; ++frame) {
        // A state is stored when it differs from the last one stored, so a clip held for many
        // frames counts once, while a return to an earlier clip is stored again.
        if (State(view) != seen.back()) seen.push_back(State(view));
        Frames(1);
      }
    }
    ASSERT_EQ(Map().DeboardedEntities().size(), 1u);
    EXPECT_EQ(Map().DeboardedEntities()[0], entity);
    // Between steps it stands still, facing the way it last went.
    const std::string alongRest = c.bottomExit ? "IDLE_FRONT" : "IDLE_BACK";
    std::vector<std::string> expected{"IDLE_SIT", "STAND_UP", c.sideways, c.along};
    // The length is capped because a run that stalls early has fewer than four states; the
    // comparison then fails with a readable difference instead of reading past the end.
    std::vector<std::string> head(seen.begin(), seen.begin() + std::min(seen.size(), expected.size()));
    EXPECT_EQ(head, expected);
    for (size_t i = expected.size(); i < seen.size(); ++i) {
      EXPECT_TRUE(seen[i] == c.along || seen[i] == alongRest) << seen[i];
    }
    EXPECT_EQ(State(view), c.last);
    Seconds(1.0);  // 0.2 s wait and 0.5 s shrink: gone, hidden
    EXPECT_FALSE(view.Object().ActiveSelf());
    // Getting off hides the view but keeps the object, whereas the VIP ticket destroys it.
    EXPECT_FALSE(view.Object().IsDestroyed());
    EXPECT_FLOAT_EQ(view.Renderer()->LocalScale().x, 0.0f);
    // All cases share one fixture, so this board is removed, with a frame to finish the removal,
    // before the next case builds its own.
    board->Object().Destroy();
    Frames(1);
  }
}

TEST_F(PassengerView, AWalkSlidesOverOneSecondAndATeleportJumps) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1")});
  IGridEntity* entity = view.ObservedEntity();
  const engine::Vector3 start = view.Object().LocalPosition();
  // The entity is moved by hand on both sides: the fields change hands first and its own position
  // follows, so map and entity agree when the view hears of the move.
  Map().GetGridField(2, 5)->RemoveEntity();
  Map().GetGridField(3, 5)->PlaceEntity(*entity);
  entity->SetGridPosition({3, 5});  // a direct write reports a walk (not instant)
  EXPECT_TRUE(view.MovingRight());
  EXPECT_FALSE(view.MovingUp());
  EXPECT_EQ(view.TargetPosition(), GridMath::GridToWorldPosition(3, 5));
  // Half a second is 15 of the slide's 30 frames, so the view should be midway. The tolerance
  // leaves room for a frame more or less.
  Seconds(0.5);
  const float halfway = view.Object().LocalPosition().x;
  EXPECT_NEAR(halfway, (start.x + view.TargetPosition().x) / 2.0f, 0.1f);
  // 17 more frames make 32, two past the end of the slide, so the view must be exactly on its
  // target and not just near it.
  Seconds(0.55);
  EXPECT_EQ(view.Object().LocalPosition(), view.TargetPosition());
  // From (3, 5) to (1, 2) the passenger goes left. One frame is enough to arrive because a
  // teleport has no slide.
  entity->TeleportTo({1, 2});
  EXPECT_FALSE(view.MovingRight());
  Frames(1);
  EXPECT_EQ(view.Object().LocalPosition(), GridMath::GridToWorldPosition(1, 2));
}

TEST_F(PassengerView, ADraggedPassengerDoesNotSlideToItsCell) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1")});
  const engine::Vector3 start = view.Object().LocalPosition();
  // The layer is what tells the view that it is being dragged. While it is set, the entity may
  // change cell without pulling the view out from under the finger.
  view.Object().SetLayer(PassengerGridView::DraggedObjectsLayer);
  view.ObservedEntity()->TeleportTo({1, 5});
  Seconds(0.5);
  EXPECT_EQ(view.Object().LocalPosition(), start);
  // The move made during the drag is not lost: once the layer is back to normal, the next frame
  // puts the view on the entity's current cell.
  view.Object().SetLayer(engine::Layers::Default);
  Frames(1);
  EXPECT_EQ(view.Object().LocalPosition(), GridMath::GridToWorldPosition(1, 5));
}

// Each move takes a hold of its own for one second. The first lasts from 0 to 1.0 s and the second
// from 0.5 to 1.5 s, so the checks at 1.1 s and 1.6 s find one hold and then none. A single shared
// hold would let the clock run too early.
TEST_F(PassengerView, TwoMovesWithinASecondHoldTheClockUntilTheSecondRelease) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1")});
  BeginSimulation(true);
  int ticks = 0;
  // Counts the ticks the clock sends by itself, as this test fires none. The handler writes to a
  // local variable, so it has to be unsubscribed before the test returns.
  Bus().Subscribe<CoreGameSignals::SimulationTick>(this, 1, [&](const CoreGameSignals::SimulationTick&) { ++ticks; });
  EXPECT_EQ(Clock().HoldCount(), 0);
  view.ObservedEntity()->TeleportTo({1, 5});
  EXPECT_EQ(Clock().HoldCount(), 1);
  Seconds(0.5);
  view.ObservedEntity()->TeleportTo({0, 5});
  EXPECT_EQ(Clock().HoldCount(), 2);
  Seconds(0.6);  // one second after the first move
  EXPECT_EQ(Clock().HoldCount(), 1);
  EXPECT_EQ(ticks, 0);
  Seconds(0.5);  // one second after the second
  EXPECT_EQ(Clock().HoldCount(), 0);
  // The count is copied before time goes on, which separates ticks during the holds from those
  // after them.
  const int heldTicks = ticks;
  Seconds(1.1);
  EXPECT_EQ(heldTicks, 0);
  EXPECT_GE(ticks, 1);  // the clock runs again
  Bus().TryUnsubscribe<CoreGameSignals::SimulationTick>(this, 1);
}

TEST_F(PassengerView, TheReleaseComesEvenWhenTheViewIsDestroyed) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1")});
  view.ObservedEntity()->TeleportTo({1, 5});
  EXPECT_EQ(Clock().HoldCount(), 1);
  // The view goes while its hold is still running. If the release depended on the view being
  // alive, the clock would stay stopped for the rest of the level.
  view.Object().Destroy();
  Seconds(1.1);
  EXPECT_EQ(Clock().HoldCount(), 0);
}

// A lone icon sits on the start position. Two stand half a unit to its left and right, and a third
// opens the next row one unit higher, at the left place. The whole layout is worked out again when
// an icon is added, so earlier icons move too.
TEST_F(PassengerView, IconsFillAGridTwoWideRowsGoingUp) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/SlowPassenger3", true)});
  const engine::Vector3 start = view.IconStartPosition();
  ASSERT_EQ(view.PowerUps().size(), 1u);
  EXPECT_EQ(view.PowerUps()[0]->Object().LocalPosition(), start);  // only the key icon
  view.ObservedEntity()->ApplyConsumable(ConsumableType::SKATES);
  ASSERT_EQ(view.PowerUps().size(), 2u);
  EXPECT_EQ(&view.PowerUps()[0]->Object(), view.KeyCharacterIcon());
  EXPECT_EQ(view.PowerUps()[0]->Object().LocalPosition(), (start - engine::Vector3{0.5f, 0, 0}));
  EXPECT_EQ(view.PowerUps()[1]->Object().LocalPosition(), (start + engine::Vector3{0.5f, 0, 0}));
  view.ObservedEntity()->ApplyConsumable(ConsumableType::HEADPHONES);
  ASSERT_EQ(view.PowerUps().size(), 3u);
  EXPECT_EQ(view.PowerUps()[2]->Object().LocalPosition(), (start + engine::Vector3{-0.5f, 1.0f, 0}));
  // Boosters without an icon add none.
  view.ObservedEntity()->ApplyConsumable(ConsumableType::MOP);
  EXPECT_EQ(view.PowerUps().size(), 3u);
}

TEST_F(PassengerView, BecomingAKeyCharacterPutsTheKeyIconAfterTheBoosterIcons) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1", false)});
  EXPECT_FALSE(view.KeyCharacterIcon()->ActiveSelf());
  view.ObservedEntity()->ApplyConsumable(ConsumableType::ENERGY_DRINK);
  ASSERT_EQ(view.PowerUps().size(), 1u);
  EXPECT_EQ(view.PowerUps()[0]->Object().LocalPosition(), view.IconStartPosition());
  // The flag is written first and the consumable applied after it: the toggle does not flip the
  // flag but makes the view look at it again.
  view.ObservedEntity()->Values()->IsKeyCharacter = true;
  view.ObservedEntity()->ApplyConsumable(ConsumableType::KEY_CHARACTER_TOGGLE);
  ASSERT_EQ(view.PowerUps().size(), 2u);
  EXPECT_EQ(&view.PowerUps()[1]->Object(), view.KeyCharacterIcon());
  EXPECT_TRUE(view.KeyCharacterIcon()->ActiveSelf());
  EXPECT_EQ(view.KeyCharacterIcon()->LocalPosition(), (view.IconStartPosition() + engine::Vector3{0.5f, 0, 0}));
  // And back: the key icon hides and leaves no gap.
  view.ObservedEntity()->Values()->IsKeyCharacter = false;
  view.ObservedEntity()->ApplyConsumable(ConsumableType::KEY_CHARACTER_TOGGLE);
  EXPECT_FALSE(view.KeyCharacterIcon()->ActiveSelf());
  // With the key icon out of the layout, the booster is alone again and moves from half a unit
  // left back to the start position.
  EXPECT_EQ(view.PowerUps()[0]->Object().LocalPosition(), view.IconStartPosition());
}

TEST_F(PassengerView, BoostersAppliedBeforeTheBoardWasBuiltShowTheirIcons) {
  auto level = Cabin(false);
  level["PredefinedEntities"] = {Passenger(2, 5, "GameElements/FastPassenger1")};
  Select(level.dump());
  // The booster is applied when the map exists but no view does, so no view can hear of it. The
  // icon has to come from what the entity already carries when its view is set up.
  Map().GetGridField(2, 5)->ActiveEntity()->ApplyConsumable(ConsumableType::GLUE);
  BuildBoard();
  PassengerGridView* view = ViewAt({2, 5});
  ASSERT_EQ(view->PowerUps().size(), 1u);
  EXPECT_EQ(view->PowerUps()[0]->Object().Name(), "GlueIcon");
}

// The passenger is a key character with skates, so two icons are there to hide. Scale, drawing
// order and icons must all return, or a passenger once hovered over would stay marked.
TEST_F(PassengerView, DropTargetMarksEnlargeAndRestore) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1", true)});
  view.ObservedEntity()->ApplyConsumable(ConsumableType::SKATES);
  const engine::Vector3 original = view.OriginalScale();
  EXPECT_EQ(original, view.Renderer()->LocalScale());
  view.ScaleUp();
  EXPECT_EQ(view.Renderer()->LocalScale(), original * 1.6f);
  auto* body = view.Renderer()->FindChild("Rig/Body")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(body->Material().drawingOrder, 3999);
  for (auto* icon : view.PowerUps()) EXPECT_FALSE(icon->Object().ActiveSelf());
  view.ScaleDown();
  EXPECT_EQ(view.Renderer()->LocalScale(), original);
  EXPECT_EQ(body->Material().drawingOrder, -1);
  for (auto* icon : view.PowerUps()) EXPECT_TRUE(icon->Object().ActiveSelf());
  view.SetTransparent();
  EXPECT_FLOAT_EQ(body->Material().tint.a, 0.5f);
}

TEST_F(PassengerView, AVipTicketShrinksTheViewAwayAndDestroysIt) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/ExtremeSlowPassenger1")});
  // The object is held by pointer because its destruction is asked about after the view has gone.
  engine::SceneObject* object = &view.Object();
  view.ObservedEntity()->ApplyConsumable(ConsumableType::VIP_TICKET);
  // The passenger holds its golden ticket up over its head as it goes.
  engine::SceneObject* ticket = view.VipTicket();
  ASSERT_NE(ticket, nullptr);
  EXPECT_TRUE(ticket->ActiveSelf());
  const float start = ticket->LocalPosition().y;
  EXPECT_GT(start, 0.0f);
  // 12 frames in, the view is still there and the ticket is rising at its full size; by 24 frames
  // both are gone.
  Seconds(0.4);
  EXPECT_FALSE(object->IsDestroyed());
  EXPECT_GT(ticket->LocalPosition().y, start);
  EXPECT_FLOAT_EQ(ticket->LocalScale().x, 1.0f);
  Seconds(0.4);
  EXPECT_TRUE(object->IsDestroyed());
  EXPECT_TRUE(ticket->IsDestroyed());
}

TEST_F(PassengerView, DestroyingTheViewUnloadsItsEntityAndDropsItsHandlers) {
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1")});
  IGridEntity* entity = view.ObservedEntity();
  // The count is compared with itself less one, as others may listen to the same entity and must
  // keep their handlers.
  const size_t handlers = entity->GridPositionChanged().Count();
  view.Object().Destroy();
  Frames(1);
  EXPECT_EQ(entity->GridPositionChanged().Count(), handlers - 1);
  EXPECT_EQ(Clock().HoldCount(), 0);
  // The hold is taken by the view's handler, so a move of an entity without a view leaves the
  // clock alone.
  entity->TeleportTo({1, 5});  // nobody holds the clock for it any more
  EXPECT_EQ(Clock().HoldCount(), 0);
}

TEST_F(PassengerView, MissingAuthoredPartsAreReported) {
  engine::CapturingLogSink log;
  PassengerGridView& view = Board({Passenger(2, 5, "GameElements/FastPassenger1", true)});
  // A component added to an empty object has none of the parts its prefab would give it. Setup
  // still runs through, and its warnings name the entity's asset and not the object.
  auto& bare = Scene().CreateObject("Bare").AddComponent<PassengerGridView>();
  bare.Setup(*view.ObservedEntity());
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning,
                   "[PassengerGridView:39]: _keyCharacterIcon is not set on GameElements/FastPassenger1 prefab"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[PassengerGridView:39]: _renderer is not set on GameElements/FastPassenger1 prefab"));
  // A missing key icon is left out of the list, even for a key character, so no null pointer ends
  // up in the layout.
  EXPECT_TRUE(bare.PowerUps().empty());
}

// The phases rebuild the board; destroying the old passenger views must not
// leave the passengers deaf to door changes on the new board.
TEST_F(PassengerView, APassengerOnARebuiltBoardStillListensToDoors) {
  Board({Passenger(0, 2, "GameElements/FastPassenger1"), Passenger(4, 3, "GameElements/SlowPassenger1")}, true);
  auto& signals = Services().Resolve<engine::SignalBus>();
  // Taken with the board standing, so it covers the passengers and whoever else listens to the
  // doors.
  const size_t listening = signals.HandlerCount(typeid(CoreGameSignals::DoorStateChange));

  board->Object().Destroy();
  Frames(1);
  // Fewer, not none: listeners outside the board may remain.
  EXPECT_LT(signals.HandlerCount(typeid(CoreGameSignals::DoorStateChange)), listening);

  BuildBoard();
  // Equality catches both faults: a passenger that no longer listens lowers the count, and one
  // subscribed twice raises it.
  EXPECT_EQ(signals.HandlerCount(typeid(CoreGameSignals::DoorStateChange)), listening);
}
