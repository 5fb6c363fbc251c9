// The drop rules of a passenger view (DraggableObject) and of a seat or
// aisle cell (DropContainer), as a table of drops against the real model.
#include <map>
#include <optional>
#include <string>

#include "DragFixture.h"
#include "board/input/DraggableObject.h"
#include "board/input/DropContainer.h"
#include "engine/scene/SceneObject.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/ISwapHistory.h"

namespace {

using dragtest::DragFixture;
using Sfx = UISignals::AudioSfxSignal::SFX;

// Chooses which component Apply adds to the receiving object. Both kinds go through the same
// DropObject call and the same checks afterwards, so a row differs only in its data.
enum class Receiver { Passenger, Cell };

// One drop and the state it must leave behind. Passengers are identified by the cell they started
// on: after an exchange of {0, 1} and {1, 1}, atFrom is {1, 1} and atTo is {0, 1}, because the two
// have crossed. An empty optional means that the cell is free.
struct DropCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  Receiver receiver;
  CellPosition from;
  CellPosition to;
  // Swap budget given to the cabin, while usedBefore is how much of it is spent before the drop.
  // The pair 1, 1 therefore leaves nothing, and 2, 0 leaves two.
  int totalSwaps;
  int usedBefore;
  bool changed;                        // DropObject's result
  std::optional<CellPosition> atFrom;  // start cell of who stands on `from` afterwards
  std::optional<CellPosition> atTo;    // start cell of who stands on `to` afterwards
  // The receivers differ here: dropping {0, 1} on the key character at {4, 1} plays one failure
  // sound from a passenger view and none from a cell.
  int failureSounds;
};

constexpr std::nullopt_t nobody = std::nullopt;

const DropCase kCases[] = {
    // Dropped on a passenger view.
    {"ExchangesTwoOrdinaryPassengers",
     Receiver::Passenger,
     {0, 1},
     {1, 1},
     2,
     0,
     true,
     CellPosition{1, 1},
     CellPosition{0, 1},
     0},
    {"DropOnItselfChangesNothing",
     Receiver::Passenger,
     {0, 1},
     {0, 1},
     2,
     0,
     false,
     CellPosition{0, 1},
     CellPosition{0, 1},
     0},
    {"KeyCharacterIsNotDisplacedAndPlaysTheFailure",
     Receiver::Passenger,
     {0, 1},
     {4, 1},
     2,
     0,
     false,
     CellPosition{0, 1},
     CellPosition{4, 1},
     1},
    {"NoSwapsLeftRefuses", Receiver::Passenger, {0, 1}, {1, 1}, 1, 1, false, CellPosition{0, 1}, CellPosition{1, 1}, 0},
    {"DraggedKeyCharacterGoesBackSilently",
     Receiver::Passenger,
     {4, 1},
     {1, 1},
     2,
     0,
     false,
     CellPosition{4, 1},
     CellPosition{1, 1},
     0},
    {"NobodyOnTheOriginDoesNothing", Receiver::Passenger, {5, 5}, {1, 1}, 2, 0, false, nobody, CellPosition{1, 1}, 0},
    // Dropped on a cell view.
    {"MovesOntoAFreeSeat", Receiver::Cell, {0, 1}, {0, 3}, 2, 0, true, nobody, CellPosition{0, 1}, 0},
    {"MovesOntoAFreeAisleCell", Receiver::Cell, {2, 1}, {3, 4}, 2, 0, true, nobody, CellPosition{2, 1}, 0},
    {"OwnCellChangesNothing", Receiver::Cell, {0, 1}, {0, 1}, 2, 0, false, CellPosition{0, 1}, CellPosition{0, 1}, 0},
    {"ExchangesWithTheOrdinaryPassengerOnIt",
     Receiver::Cell,
     {0, 1},
     {4, 2},
     2,
     0,
     true,
     CellPosition{4, 2},
     CellPosition{0, 1},
     0},
    {"KeyCharacterSeatPutsThePassengerBack",
     Receiver::Cell,
     {0, 1},
     {4, 1},
     2,
     0,
     false,
     CellPosition{0, 1},
     CellPosition{4, 1},
     0},
    {"NoSwapsLeftKeepsTheFreeSeatFree", Receiver::Cell, {0, 1}, {0, 3}, 1, 1, false, CellPosition{0, 1}, nobody, 0},
    {"KeyCharacterCannotMoveToAFreeSeat", Receiver::Cell, {4, 1}, {5, 1}, 2, 0, false, CellPosition{4, 1}, nobody, 0},
    {"EmptyOriginDoesNothing", Receiver::Cell, {5, 5}, {0, 3}, 2, 0, false, nobody, nobody, 0},
};

class DropRules : public DragFixture, public ::testing::WithParamInterface<DropCase> {
 protected:
  // Makes a bare object at the cell's place with no board behind it; Apply adds the component
  // under test to the receiver itself.
  engine::SceneObject& ObjectAt(const std::string& name, CellPosition cell) {
    auto& object = Scene().CreateObject(name);
    object.SetLocalPosition(GridMath::GridToWorldPosition(ToVector(cell)));
    return object;
  }
};

TEST_P(DropRules, Apply) {
  const DropCase& c = GetParam();
  IMap& map = Select(dragtest::SmallCabin(c.totalSwaps));
  map.SetUsedSwaps(c.usedBefore);
  // Filled before the drop, since afterwards an entity's own grid position no longer tells where
  // it came from. The lookup in `who` uses at(), which throws for an entity that was not on the
  // map at the start.
  std::map<const IGridEntity*, CellPosition> startCell;
  for (IGridEntity* entity : map.GetCurrentGridEntities()) startCell[entity] = entity->GridPosition();
  auto who = [&](CellPosition cell) -> std::optional<CellPosition> {
    IGridEntity* entity = map.GetGridField(cell)->ActiveEntity();
    if (!entity) return std::nullopt;
    return startCell.at(entity);
  };

  engine::SceneObject& dragged = ObjectAt("Dragged", c.from);
  DragObject drag;
  drag.ViewObject = &dragged;
  drag.StartPosition = dragged.Position();
  drag.LocalStartPostion = dragged.LocalPosition();
  // Moves the view away from both cells. In the rows where from equals to it would otherwise
  // already stand on the receiver, and the position check at the end would prove nothing.
  dragged.SetPosition({40.0f, 40.0f, 0.0f});  // where the finger let go

  engine::SceneObject& receiver = ObjectAt("Receiver", c.to);
  bool changed = false;
  if (c.receiver == Receiver::Passenger) {
    auto& component = receiver.AddComponent<DraggableObject>();
    component.Inject(Services());
    changed = component.DropObject(drag);
    // Holds for refused drops too: the receiver must remember the dropped object in each row,
    // whatever DropObject returns.
    ASSERT_TRUE(component.DropedObject.has_value());
  } else {
    auto& component = receiver.AddComponent<DropContainer>();
    component.Inject(Services());
    changed = component.DropObject(drag);
    ASSERT_TRUE(component.DropedObject.has_value());
  }

  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(who(c.from), c.atFrom);
  EXPECT_EQ(who(c.to), c.atTo);
  // An exchange moves two passengers but costs one swap, so 0 becomes 1. A refused drop costs
  // nothing: with the budget used up, 1 stays 1.
  EXPECT_EQ(map.UsedSwaps(), c.usedBefore + (c.changed ? 1 : 0));
  // Only a counted move can be taken back.
  EXPECT_EQ(Services().Resolve<ISwapHistory>().CanUndo(), c.changed);
  EXPECT_EQ(SoundsOf(Sfx::CHARACTER_SWIPE_FAILED), c.failureSounds);
  // The dragged view is put on the receiver; the model's teleports move it on from there.
  EXPECT_EQ(dragged.Position(), receiver.Position());
}

// Each row runs as its own test, for example Drops/DropRules.Apply/MovesOntoAFreeSeat, so a
// failure names the rule that broke.
INSTANTIATE_TEST_SUITE_P(Drops, DropRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragFixture, UndoTakesBackACountedMoveOntoAFreeSeat) {
  IMap& map = Select(dragtest::SmallCabin(2));
  IGridEntity* passenger = EntityAt(0, 1);
  auto& dragged = Scene().CreateObject("Dragged");
  dragged.SetLocalPosition(GridMath::GridToWorldPosition(0, 1));
  auto& seat = Scene().CreateObject("Seat");
  seat.SetLocalPosition(GridMath::GridToWorldPosition(0, 3));
  auto& container = seat.AddComponent<DropContainer>();
  container.Inject(Services());
  DragObject drag;
  drag.ViewObject = &dragged;
  drag.LocalStartPostion = dragged.LocalPosition();
  ASSERT_TRUE(container.DropObject(drag));
  // The move has to be proven first. If the passenger had never left (0, 1), the position checks
  // after Undo would pass without anything being undone.
  ASSERT_EQ(EntityAt(0, 3), passenger);

  Services().Resolve<ISwapHistory>().Undo(false);
  EXPECT_EQ(EntityAt(0, 1), passenger);
  EXPECT_EQ(EntityAt(0, 3), nullptr);
  // The undo gives the swap back as well: the count went from 0 to 1 with the drop and returns to
  // 0.
  EXPECT_EQ(map.UsedSwaps(), 0);
}

}  // namespace
