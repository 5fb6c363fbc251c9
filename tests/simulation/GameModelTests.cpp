/*
 * Runs the game model through bus signals and checks when a run ends, what doors and swaps cost,
 * and what an undo restores. Tests build a cabin as JSON, select it, act on it, and then read the
 * outcome from the map, the model or the swap history. Those about the end of a run go through
 * EndTick, which turns several signals into one tick number. Anything that shapes the run, such as
 * closing a door, has to happen before EndTick, because that call starts the simulation and keeps
 * it going until evaluation or its frame limit.
 */
#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/model/DoorControl.h"
#include "simulation/model/GameModel.h"
#include "simulation/model/ISwapHistory.h"

using simtest::Cell;
using simtest::Passenger;

class GameModelTest : public simtest::SimulationFixture {
 protected:
  ISwapHistory& History() { return Services().Resolve<ISwapHistory>(); }
  // Runs the clock until evaluation is requested; returns the tick in which
  // the run was decided (0 if not within maxTicks).
  int EndTick(int maxTicks) {
    int tick = 0;
    int decidedAt = 0;
    bool evaluation = false;
    Bus().Subscribe<CoreGameSignals::SimulationTick>(this, 1, [&](const auto&) { ++tick; });
    // The shutter signal comes before the deciding tick has been counted, hence the + 1: a run
    // decided at once closes the shutter with tick still 0 and yields 1.
    Bus().Subscribe<CoreGameSignals::CloseShutter>(this, 2, [&](const auto&) { decidedAt = tick + 1; });
    Bus().Subscribe<GameFlowSignals::StartEvaluationMode>(this, 3, [&](const auto&) { evaluation = true; });
    Bus().Fire(CoreGameSignals::StartSimulationTimer{});
    BeginSimulation();
    // The frame limit keeps a run that never ends from hanging the test: EndTick(10) gives up
    // after 13 * 30 = 390 frames.
    for (int frame = 0; frame < (maxTicks + 3) * 30 && !evaluation; ++frame) Loop().RunFrame();
    // The handlers capture locals by reference, so they must be gone before this method returns; a
    // later signal would otherwise write to dead variables.
    Bus().Unsubscribe<CoreGameSignals::SimulationTick>(this, 1);
    Bus().Unsubscribe<CoreGameSignals::CloseShutter>(this, 2);
    Bus().Unsubscribe<GameFlowSignals::StartEvaluationMode>(this, 3);
    // A closed shutter must be followed by evaluation within the frame limit. Only a run that was
    // never decided may stop without it.
    EXPECT_TRUE(evaluation || decidedAt == 0);
    return decidedAt;
  }
};

TEST_F(GameModelTest, RunEndsOnTheLastTurnOrAfterTheLastKeyCharacter) {
  struct Case {
    const char* name;
    int turns;
    std::vector<nlohmann::json> passengers;
    int endTick;
  };
  // The end tick is the smaller of two limits. With 3 turns and a passenger who stays seated it is
  // 3; with 20 turns and the key character out in tick 5 it is 6, one tick later; with no key
  // character there is nothing to wait for and it is 1.
  const std::vector<Case> cases = {
      // Never gets out: seated for 99 ticks.
      {"turns run out", 3, {Passenger(2, 5, 99, 0, 0, true)}, 3},
      // Deboards in tick 5 (stands up in 1, walks 4 steps from tick 2).
      {"key character out", 20, {Passenger(3, 4, 0, 0, 0, true), Passenger(0, 1, 99, 0, 0)}, 6},
      {"no key character", 20, {Passenger(2, 5, 99, 0, 0)}, 1},
  };
  for (const Case& c : cases) {
    nlohmann::json level = simtest::CabinWithTopExit();
    level["Turns"] = c.turns;
    level["PredefinedEntities"] = c.passengers;
    Select(level);
    EXPECT_EQ(EndTick(30), c.endTick) << c.name;
  }
}

// The passenger stands one cell below the exit at (3, 8): it gets up in tick 1 and steps out in
// tick 2, which is also the last turn. It must still count as deboarded, so the entities' moves
// may not be skipped once the turns have run out.
TEST_F(GameModelTest, EntitiesStillActInTheDecidingTick) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Turns"] = 2;
  level["PredefinedEntities"] = {Passenger(3, 7, 0, 0, 0, true)};
  Select(level);
  EXPECT_EQ(EndTick(10), 2);
  EXPECT_EQ(Map().DeboardedEntities().size(), 1u);
  EXPECT_EQ(Map().RemainingTurns(), 0);
}

TEST_F(GameModelTest, ClosingTheOnlyExitStopsTheCount) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Turns"] = 3;
  level["PredefinedEntities"] = {Passenger(2, 5, 99, 0, 0, true)};
  Select(level);
  // Toggled before the run starts, so no tick ever sees an open exit. EndTick then uses up all its
  // frames and returns 0, and the 3 turns stay unspent.
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  EXPECT_EQ(EndTick(10), 0);
  EXPECT_EQ(Map().RemainingTurns(), 3);
}

TEST_F(GameModelTest, ClosingADoorCostsASwapOpeningGivesNothingBack) {
  nlohmann::json level = simtest::CabinWithBothExits();
  level["TotalSwaps"] = 0;
  Select(level);
  std::vector<std::vector<engine::Vector2>> published;
  // Subscribed after Select, so the list holds just what the two presses publish: first the bottom
  // exit alone, then both again.
  Bus().Subscribe<CoreGameSignals::AvailableExitsChanged>(
      this, 1, [&](const auto& s) { published.push_back(s.AvailableExits); });
  DoorControl up(DoorControlDoor::UP, Bus(), Model());
  up.Setup();
  up.Press();
  EXPECT_EQ(Map().UsedSwaps(), 1);  // beyond the budget: doors do not check it
  up.Press();
  EXPECT_EQ(Map().UsedSwaps(), 1);
  Bus().Unsubscribe<CoreGameSignals::AvailableExitsChanged>(this, 1);
  EXPECT_EQ(published, (std::vector<std::vector<engine::Vector2>>{{{3, 0}}, {{3, 0}, {3, 8}}}));
}

TEST_F(GameModelTest, DoorButtonsControlTheirSideAndHideWithoutAnExitThere) {
  struct Case {
    std::vector<nlohmann::json> exits;
    std::optional<engine::Vector2> up, down;
    bool upVisible, downVisible;
  };
  // With a single exit both buttons get that exit as their controlled one, and only visibility
  // tells the sides apart: for (3, 8) alone, DOWN also reports (3, 8) but stays hidden.
  const std::vector<Case> cases = {
      {{Cell(3, 0), Cell(3, 8)}, engine::Vector2{3, 8}, engine::Vector2{3, 0}, true, true},
      {{Cell(3, 8)}, engine::Vector2{3, 8}, engine::Vector2{3, 8}, true, false},
      {{Cell(3, 0)}, engine::Vector2{3, 0}, engine::Vector2{3, 0}, false, true},
      {{}, std::nullopt, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    Select({{"Size", Cell(7, 9)}, {"AvailableExits", c.exits}});
    DoorControl up(DoorControlDoor::UP, Bus(), Model());
    DoorControl down(DoorControlDoor::DOWN, Bus(), Model());
    up.Setup();
    down.Setup();
    EXPECT_EQ(up.ControlledExit(), c.up);
    EXPECT_EQ(down.ControlledExit(), c.down);
    EXPECT_EQ(up.IsVisible(), c.upVisible);
    EXPECT_EQ(down.IsVisible(), c.downVisible);
  }
}

TEST_F(GameModelTest, LevelNumberGivesTheColour) {
  Select(simtest::CabinWithTopExit(), 5);
  EXPECT_EQ(Map().Color(), MapWidgetAircraftWidgetColor::GREEN);
  EXPECT_EQ(Model().Level(), 5);
  Select(simtest::CabinWithTopExit(), 3);
  EXPECT_EQ(Map().Color(), MapWidgetAircraftWidgetColor::ORANGE);
}

TEST_F(GameModelTest, OneUndoPerSwapPhaseForcedUndoNotCounted) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(0, 1, 1, 0, 0), Passenger(1, 1, 1, 0, 0), Passenger(2, 1, 1, 0, 0)};
  Select(level);
  Bus().Fire(GameFlowSignals::StartSwapMode{});
  IGridEntity* a = EntityAt(0, 1);
  IGridEntity* b = EntityAt(1, 1);
  IGridEntity* c = EntityAt(2, 1);
  // Two swaps as the drag and drop makes them.
  b->SwapPosition(*a);
  Model().Swap();
  History().RegisterMove({0, 1}, {1, 1});
  c->SwapPosition(*a);
  Model().Swap();
  History().RegisterMove({1, 1}, {2, 1});
  EXPECT_TRUE(History().CanUndo());
  History().Undo(false);
  EXPECT_EQ(EntityAt(1, 1), a);
  EXPECT_EQ(EntityAt(2, 1), c);
  EXPECT_EQ(Map().UsedSwaps(), 1);
  // The phase's one undo is spent, so this call must change nothing, even though the first drag is
  // still remembered.
  History().Undo(false);
  EXPECT_EQ(Map().UsedSwaps(), 1);
  EXPECT_EQ(History().UndoCount(), 0);
  EXPECT_FALSE(History().CanUndo());
  // The forced undo works with no undo left. It takes back the first drag and its swap, and the
  // count stays at 0 instead of dropping below it.
  History().Undo(true);
  EXPECT_EQ(EntityAt(0, 1), a);
  EXPECT_EQ(EntityAt(1, 1), b);
  EXPECT_EQ(Map().UsedSwaps(), 0);
  EXPECT_EQ(History().UndoCount(), 0);
  // A new swap phase gives the undo back.
  Bus().Fire(GameFlowSignals::StartSwapMode{});
  EXPECT_EQ(History().UndoCount(), 1);
}

TEST_F(GameModelTest, UndoAfterTheTargetLeftMovesNobody) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(2, 1, 1, 0, 0)};
  Select(level);
  Bus().Fire(GameFlowSignals::StartSwapMode{});
  EntityAt(2, 1)->TeleportTo({2, 2});
  Model().Swap();
  History().RegisterMove({2, 1}, {2, 2});
  History().RegisterMove({2, 2}, {2, 2});  // equal cells are not remembered
  // Empties the cell the passenger was dragged to, so the undo finds nobody to move back. It still
  // refunds the swap and uses up the phase's undo.
  Map().GetGridField(2, 2)->RemoveEntity();
  History().Undo(false);
  EXPECT_TRUE(Map().GetGridField(2, 1)->IsEmpty());
  EXPECT_EQ(Map().UsedSwaps(), 0);
  EXPECT_EQ(History().UndoCount(), 0);
  EXPECT_FALSE(History().IsFreeMove({0, 0}, {1, 1}));
}
