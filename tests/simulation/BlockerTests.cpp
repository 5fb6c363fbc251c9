/*
 * Checks what obstacles on the cabin grid do to passengers: a spilled drink slows whoever enters
 * its cell, and a beverage cart closes an aisle cell for a while. The tests adjust a JSON level
 * and load it with Select; only then can entities and tiles be looked up. They then tick the
 * simulation, move a passenger by hand or apply a cart, and read back delays, durability, costs
 * and paths.
 */
#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/blockers/BeverageCart.h"
#include "simulation/blockers/IMapTileModifier.h"
#include "simulation/blockers/SpilledDrink.h"
#include "simulation/paths/INavigationPath.h"

using simtest::Cell;
using simtest::Passenger;

class BlockerTest : public simtest::SimulationFixture {};

TEST_F(BlockerTest, WalkingOverADrinkSlowsThePassenger) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(3, 5, 0, 0, 1)};
  level["MapTileModifiers"] = {{{"GridPosition", Cell(3, 6)}, {"Type", 1}}};
  Select(level);
  // Looked up before the walk, since EntityAt searches by cell and the passenger will have left
  // this one.
  IGridEntity* passenger = EntityAt(3, 5);
  BeginSimulation();
  Tick(3);  // the first aisle step lands on the drink
  ASSERT_EQ(passenger->GridPosition(), (CellPosition{3, 6}));
  EXPECT_EQ(passenger->Values()->MovementDelay, 2);
  EXPECT_EQ(Map().GetGridField(3, 6)->MapTileModifier()->Durability(), 2);
}

TEST_F(BlockerTest, SwappingOntoADrinkTwiceSlowsTwice) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(1, 5, 1, 0, 1)};
  level["MapTileModifiers"] = {{{"GridPosition", Cell(2, 5)}, {"Type", 1}}};
  Select(level);
  IGridEntity* passenger = EntityAt(1, 5);
  passenger->TeleportTo({2, 5});
  // Stepping off costs nothing. Only the two moves onto (2, 5) count, so the delay ends at 3 and
  // the durability at 1, against 2 and 2 after the single step in the test above.
  passenger->TeleportTo({1, 5});
  passenger->TeleportTo({2, 5});
  EXPECT_EQ(passenger->Values()->MovementDelay, 3);
  EXPECT_EQ(Map().GetGridField(2, 5)->MapTileModifier()->Durability(), 1);
}

TEST_F(BlockerTest, CartClosesTheCellForFiveTicksAndGivesTheCostBack) {
  nlohmann::json level = simtest::CabinWithBothExits();
  level["SplittingGangwayPos"] = Cell(3, 4);
  Select(level);
  // An ordinary aisle cell costs 1 and the splitting gangway at (3, 4) costs 9000, so the cart has
  // to give back the cost it found, not a fixed one.
  for (auto [y, cost] : {std::pair{6, 1}, std::pair{4, 9000}}) {
    IMapTile* tile = Map().GetGridField(3, y);
    BeverageCart cart(Bus(), Model());
    ASSERT_TRUE(cart.Apply(tile));
    EXPECT_NE(tile->ActiveEntity(), nullptr);
    for (int tick = 1; tick <= 4; ++tick) {
      Tick();
      EXPECT_EQ(tile->CostsToPass(), IMapTile::Impassable) << "tick " << tick;
    }
    // The fifth tick reopens the cell; a sixth must leave the lifetime at 5.
    Tick();
    EXPECT_EQ(tile->CostsToPass(), cost);
    EXPECT_TRUE(tile->IsEmpty());
    Tick();
    EXPECT_EQ(cart.Lifetime(), 5);  // stopped counting
  }
}

TEST_F(BlockerTest, CartIsRefusedOffTheAisleOrOnAPassenger) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(3, 5, 1, 0, 0)};
  Select(level);
  BeverageCart cart(Bus(), Model());
  EXPECT_FALSE(cart.Apply(nullptr));
  EXPECT_FALSE(cart.Apply(Map().GetGridField(2, 5)));  // seat
  EXPECT_FALSE(cart.Apply(Map().GetGridField(0, 8)));  // wall
  EXPECT_FALSE(cart.Apply(Map().GetGridField(3, 8)));  // exit
  EXPECT_FALSE(cart.Apply(Map().GetGridField(3, 5)));  // occupied
  // A refused cart must leave the cost of the tile as it was.
  EXPECT_EQ(Map().GetGridField(3, 5)->CostsToPass(), 1);
}

TEST_F(BlockerTest, CartSendsWalkersToTheOtherExitOnceItsViewExists) {
  nlohmann::json level = simtest::CabinWithBothExits();
  level["PredefinedEntities"] = {Passenger(3, 5, 0, 0, 0)};
  Select(level);
  IGridEntity* passenger = EntityAt(3, 5);
  BeginSimulation();
  Tick(2);  // stands up, then walks one step towards the upper exit
  ASSERT_EQ(passenger->GridPosition(), (CellPosition{3, 6}));
  std::function<void(engine::SceneObject*)> viewCreated;
  // Holds the callback back instead of creating a view, so the test decides when the view counts
  // as existing.
  Bus().Subscribe<CoreGameSignals::PlaceEntityViewSignal>(this, 1, [&](const auto& s) { viewCreated = s.Callback; });
  BeverageCart cart(Bus(), Model());
  ASSERT_TRUE(cart.Apply(Map().GetGridField(3, 7)));
  Bus().Unsubscribe<CoreGameSignals::PlaceEntityViewSignal>(this, 1);
  ASSERT_NE(passenger->ActivePath(), nullptr);
  // The cart already stands on (3, 7), yet the path still ends at the upper exit (3, 8). Only the
  // callback below turns it towards (3, 0).
  EXPECT_EQ(passenger->ActivePath()->PathPoints().back(), (engine::Vector2{3, 8}));
  ASSERT_TRUE(viewCreated);
  viewCreated(nullptr);
  ASSERT_NE(passenger->ActivePath(), nullptr);
  EXPECT_EQ(passenger->ActivePath()->PathPoints().back(), (engine::Vector2{3, 0}));
}
