/*
 * Checks the grid a level builds: cell lookup, the order and state of exits, the priority bonus of
 * tiles, drinks on the floor, and conversion between cells and world positions. The map tests
 * select a small JSON level, then change it through bus signals or directly on its tiles, and read
 * the result back from the map or from the passenger. Signal handlers and tile listeners are added
 * after Select, so they record only what the test itself causes.
 */
#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/blockers/SpilledDrink.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/PassengerSeatTile.h"

using simtest::Cell;
using simtest::Passenger;

class GridTest : public simtest::SimulationFixture {};

TEST_F(GridTest, CellsOutsideTheGridHaveNoTile) {
  IMap& map = Select({{"Size", Cell(4, 4)}});
  EXPECT_EQ(map.GetGridField(4, 0), nullptr);
  EXPECT_EQ(map.GetGridField(0, 4), nullptr);
  EXPECT_EQ(map.GetGridField(-1, 0), nullptr);
  // Valid indices run from 0 to size - 1, so (3, 3) is the last cell of a 4 x 4 grid. ASSERT stops
  // the test here, because the next line dereferences the tile.
  ASSERT_NE(map.GetGridField(3, 3), nullptr);
  EXPECT_EQ(map.GetGridField(CellPosition{3, 3})->GridPosition(), (engine::Vector2{3, 3}));
}

TEST_F(GridTest, ExitsComeColumnByColumnBottomToTop) {
  struct Case {
    std::vector<CellPosition> listed;
    std::vector<engine::Vector2> expected;
  };
  // The order comes from the grid, not from the level's list: (0, 5) precedes (6, 0) because
  // column 0 comes first, although its row is higher.
  const std::vector<Case> cases = {
      {{{3, 8}, {3, 0}}, {{3, 0}, {3, 8}}},
      {{{6, 0}, {0, 5}}, {{0, 5}, {6, 0}}},
  };
  for (const Case& c : cases) {
    nlohmann::json level = {{"Size", Cell(7, 9)}};
    // The key does not exist at first; nlohmann creates it as null and push_back turns that into a
    // list.
    for (CellPosition exit : c.listed) level["AvailableExits"].push_back(Cell(exit.x, exit.y));
    EXPECT_EQ(Select(level).GetExits(false), c.expected);
  }
}

TEST_F(GridTest, ClosedExitIsListedOnlyWhenAskedFor) {
  IMap& map = Select({{"Size", Cell(7, 9)}, {"AvailableExits", {Cell(3, 8)}}});
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  EXPECT_TRUE(map.GetExits(false).empty());
  EXPECT_EQ(map.GetExits(true), (std::vector<engine::Vector2>{{3, 8}}));
}

// Each toggle flips the exit: closed it is impassable, reopened it costs 0 again. Three toggles
// are fired but only two reports are expected, since the last one names a cell next to the exit.
TEST_F(GridTest, TogglingAnExitTwiceReopensItAndReportsBothChanges) {
  IMap& map = Select({{"Size", Cell(7, 9)}, {"AvailableExits", {Cell(3, 8)}}});
  std::vector<bool> reported;
  Bus().Subscribe<CoreGameSignals::DoorStateChange>(this, 1, [&](const auto& s) { reported.push_back(s.Closed); });
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  EXPECT_EQ(map.GetGridField(3, 8)->CostsToPass(), IMapTile::Impassable);
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  // A toggle for a cell without an exit changes nothing and reports nothing.
  Bus().Fire(CoreGameSignals::ToggleDoor({2, 8}, DoorControlDoor::UP));
  Bus().Unsubscribe<CoreGameSignals::DoorStateChange>(this, 1);
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  EXPECT_EQ(map.GetGridField(3, 8)->CostsToPass(), 0);
  EXPECT_FALSE(dynamic_cast<ExitMapTile*>(map.GetGridField(3, 8))->Closed());
}

TEST_F(GridTest, ExitsOfAReplacedMapNoLongerAnswerToggles) {
  Select({{"Size", Cell(7, 9)}, {"AvailableExits", {Cell(3, 8)}}});
  // The second map has no exit at (3, 8), so a report for that cell could only come from an exit
  // of the first map that is still listening.
  Select({{"Size", Cell(7, 9)}, {"AvailableExits", {Cell(3, 0)}}});
  int reported = 0;
  Bus().Subscribe<CoreGameSignals::DoorStateChange>(this, 1, [&](const auto&) { ++reported; });
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Bus().Unsubscribe<CoreGameSignals::DoorStateChange>(this, 1);
  EXPECT_EQ(reported, 0);
}

// A tile's modifier is added to the passenger's own priority on arrival and subtracted on leaving:
// 5 on the seat, 5 + 2 = 7 on the aisle, and 5 again back on the seat.
TEST_F(GridTest, WalkPriorityBonusIsAddedOnPlaceAndTakenOnRemove) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(1, 5, 2, 5, 1)};
  IMap& map = Select(level);
  IGridEntity* passenger = EntityAt(1, 5);
  EXPECT_EQ(passenger->Values()->StartWalkPriority, 5);
  passenger->TeleportTo({3, 5});
  EXPECT_EQ(passenger->Values()->StartWalkPriority, 7);
  passenger->TeleportTo({1, 5});
  EXPECT_EQ(passenger->Values()->StartWalkPriority, 5);

  // The seat becomes a priority field while the passenger sits there: the
  // removal subtracts the new modifier, so it leaves with one less.
  IMapTile* seat = map.GetGridField(1, 5);
  seat->SetMovementPriorityModifier(1);
  seat->SetIsPriority(true);
  // The seat at (2, 5) adds nothing, so what is left is 5 - 1 = 4.
  passenger->TeleportTo({2, 5});
  EXPECT_EQ(passenger->Values()->StartWalkPriority, 4);
}

TEST_F(GridTest, SettingPriorityAlwaysNotifies) {
  IMap& map = Select({{"Size", Cell(2, 2)}});
  std::vector<bool> seen;
  map.GetGridField(0, 0)->PriorityChanged().Add([&](bool value) { seen.push_back(value); });
  // The cell is no priority field yet, so this sets the value it already has. Listeners are called
  // all the same and must cope with repeated values.
  map.GetGridField(0, 0)->SetIsPriority(false);
  map.GetGridField(0, 0)->SetIsPriority(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(GridTest, WornOutDrinkLeavesTheTile) {
  IMap& map = Select({{"Size", Cell(3, 1)}, {"PredefinedEntities", {Passenger(0, 0, 0, 0, 1)}}});
  auto drink = std::make_unique<SpilledDrink>();
  // Set before the move below, which hands the drink to the tile and leaves this pointer empty.
  drink->SetDurability(1);
  map.GetGridField(1, 0)->SetMapTileModifier(std::move(drink));
  // One arrival uses up the durability of 1. The passenger still feels the drink, its delay going
  // from 1 to 2, and the tile then drops it.
  EntityAt(0, 0)->TeleportTo({1, 0});
  EXPECT_EQ(EntityAt(1, 0)->Values()->MovementDelay, 2);
  EXPECT_EQ(map.GetGridField(1, 0)->MapTileModifier(), nullptr);
}

TEST(GridMathTest, ConvertsBetweenCellsAndWorld) {
  // A cell is 2.5 wide and 3.5 high in world units: column 2 lies at 5.0 and row 3 at 10.5.
  EXPECT_EQ(GridMath::GridToWorldPosition(2, 3), (engine::Vector3{5.0f, 10.5f, 0.0f}));
  EXPECT_EQ(GridMath::GridToWorldPosition(engine::Vector2{1, 0}), (engine::Vector3{2.5f, 0.0f, 0.0f}));
  // Quotients 1.496 and 1.5; then 2.5 and 2.5: halves go to the even one.
  EXPECT_EQ(GridMath::WorldToGridPosition({3.74f, 5.25f, 0.0f}), (engine::Vector2{1, 2}));
  // Rounding halves up would give (3, 3) here. The z value of 9 plays no part.
  EXPECT_EQ(GridMath::WorldToGridPosition({6.25f, 8.75f, 9.0f}), (engine::Vector2{2, 2}));
}
