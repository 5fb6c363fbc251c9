/*
 * Drives passengers through the simulation tick by tick and checks what they report on the way:
 * cells, states, deboarding, swaps and consumables. Each test builds a cabin and selects it, then
 * moves things on with ticks, door signals or direct calls. A test that watches one passenger
 * looks it up by cell before anything moves, because EntityAt goes by the current cell; the
 * pointer still identifies the passenger once it has walked away.
 */
#include <gtest/gtest.h>

#include <map>

#include "SimulationFixture.h"
#include "simulation/passengers/PassengerGridEntity.h"
#include "simulation/passengers/states/EntityFinalState.h"
#include "simulation/passengers/states/WaitToRaiseState.h"
#include "simulation/passengers/states/WaitToWalkState.h"
#include "simulation/passengers/states/WalkToAisleState.h"
#include "simulation/passengers/states/WalkToExitState.h"

using simtest::Cell;
using simtest::Passenger;

class PassengerTest : public simtest::SimulationFixture {
 protected:
  // Tick number -> cell stepped onto, plus the tick of deboarding.
  struct Timeline {
    // Holds one cell per tick, so a second step within the same tick would replace the first.
    std::map<int, CellPosition> steps;
    // Ticks count from 1, so 0 means the passenger had not deboarded by the last tick followed.
    int deboardedAt = 0;
  };
  // Both handlers capture the loop's own tick counter by reference, so an event fired inside
  // Tick() is filed under the tick that caused it. They also refer to other locals of this call,
  // which is why both subscriptions, told apart by the ids 1 and 2, must be removed before it
  // returns.
  Timeline Follow(IGridEntity* passenger, int ticks) {
    Timeline timeline;
    int tick = 0;
    Bus().Subscribe<CoreGameSignals::EntityPositionChanged>(this, 1, [&](const auto& s) {
      if (s.Entity == passenger) timeline.steps[tick] = s.Entity->GridPosition();
    });
    Bus().Subscribe<CoreGameSignals::EntityDeboarded>(this, 2, [&](const auto& s) {
      if (s.Entity == passenger) timeline.deboardedAt = tick;
    });
    for (tick = 1; tick <= ticks; ++tick) Tick();
    Bus().Unsubscribe<CoreGameSignals::EntityPositionChanged>(this, 1);
    Bus().Unsubscribe<CoreGameSignals::EntityDeboarded>(this, 2);
    return timeline;
  }
};

TEST_F(PassengerTest, TimelinesFollowStandUpAndDelay) {
  struct Case {
    int delay;
    std::map<int, CellPosition> steps;
    int deboardedAt;
  };
  // The first step falls in tick 4 in both cases, so the delay counts between steps and not before
  // the first. With delay 1 a step takes two ticks (4, 6, 8, 10), with delay 0 one (4, 5, 6, 7).
  // Deboarding belongs to the same tick as the step onto the exit (3, 8).
  const std::vector<Case> cases = {
      {1, {{4, {3, 5}}, {6, {3, 6}}, {8, {3, 7}}, {10, {3, 8}}}, 10},
      {0, {{4, {3, 5}}, {5, {3, 6}}, {6, {3, 7}}, {7, {3, 8}}}, 7},
  };
  for (const Case& c : cases) {
    nlohmann::json level = simtest::CabinWithTopExit();
    level["PredefinedEntities"] = {Passenger(2, 5, 2, 3, c.delay, true)};
    Select(level);
    IGridEntity* passenger = EntityAt(2, 5);
    BeginSimulation();
    // Twelve ticks outlast the slower case, which ends in tick 10, so a stray later step would
    // show up in the map.
    const Timeline timeline = Follow(passenger, 12);
    EXPECT_EQ(timeline.steps, c.steps) << "delay " << c.delay;
    EXPECT_EQ(timeline.deboardedAt, c.deboardedAt) << "delay " << c.delay;
    EXPECT_TRUE(Map().GetGridField(3, 8)->IsEmpty());
    EXPECT_EQ(Map().DeboardedEntities(), (std::vector<IGridEntity*>{passenger}));
  }
}

TEST_F(PassengerTest, StatesFollowInOrderOnePerTickWhenEachFinishesAtOnce) {
  nlohmann::json level = simtest::CabinWithTopExit();
  // Stands up at once, already on the aisle next to the exit.
  level["PredefinedEntities"] = {Passenger(3, 7, 0, 0, 0)};
  Select(level);
  IGridEntity* passenger = EntityAt(3, 7);
  std::vector<std::string> states;
  // Attached after the cabin is selected, so the starting state is not among those reported; it is
  // checked through ActiveState() instead.
  passenger->EntityStateChanged().Add([&](IEntityState* state) {
    if (dynamic_cast<WaitToWalkState*>(state)) states.push_back("WaitToWalk");
    if (dynamic_cast<WalkToAisleState*>(state)) states.push_back("WalkToAisle");
    if (dynamic_cast<WalkToExitState*>(state)) states.push_back("WalkToExit");
    if (dynamic_cast<EntityFinalState*>(state)) states.push_back("Final");
  });
  EXPECT_NE(dynamic_cast<WaitToRaiseState*>(passenger->ActiveState()), nullptr);
  BeginSimulation();
  Tick();
  EXPECT_EQ(states, (std::vector<std::string>{"WaitToWalk"}));
  Tick();
  // A state that finishes at once hands over within the same tick: the second tick alone runs
  // through WalkToAisle, WalkToExit and Final.
  EXPECT_EQ(states, (std::vector<std::string>{"WaitToWalk", "WalkToAisle", "WalkToExit", "Final"}));
}

TEST_F(PassengerTest, ClosedOnlyExitLeavesWalkersWaitingUntilItOpens) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(1, 5, 0, 0, 0)};
  Select(level);
  IGridEntity* passenger = EntityAt(1, 5);
  BeginSimulation();
  // Two toggles leave the door open again, so the walk starts as usual. The third, fired in
  // mid-walk, closes it and the fourth reopens it.
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Tick(2);  // walking now, one step to (2, 5)
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  EXPECT_EQ(passenger->ActivePath(), nullptr);
  const CellPosition stopped = passenger->GridPosition();
  // The stop flag holds everyone; with the flag cleared the walker still has no path.
  Tick(3);
  EXPECT_EQ(passenger->GridPosition(), stopped);
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  ASSERT_NE(passenger->ActivePath(), nullptr);
  // Four steps remain from (2, 5), namely (3, 5) to (3, 8), and with delay 0 each takes one tick,
  // so eight are more than enough.
  Tick(8);
  EXPECT_EQ(Map().DeboardedEntities().size(), 1u);
}

TEST_F(PassengerTest, FinalStateReportsTheDeboardingOnce) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(3, 7, 0, 0, 0)};
  Select(level);
  BeginSimulation();
  Tick(2);
  ASSERT_EQ(Map().DeboardedEntities().size(), 1u);
  // A door change makes the deboarded passenger re-enter its final state.
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Tick(2);
  EXPECT_EQ(Map().DeboardedEntities().size(), 1u);
}

TEST_F(PassengerTest, SwapPositionExchangesCellsInstantly) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(1, 5, 1, 1, 0), Passenger(4, 5, 1, 1, 0)};
  Select(level);
  IGridEntity* a = EntityAt(1, 5);
  IGridEntity* b = EntityAt(4, 5);
  std::vector<std::pair<CellPosition, bool>> reportedA;
  std::vector<std::pair<CellPosition, bool>> reportedB;
  a->GridPositionChanged().Add([&](CellPosition c, bool instant) { reportedA.emplace_back(c, instant); });
  b->GridPositionChanged().Add([&](CellPosition c, bool instant) { reportedB.emplace_back(c, instant); });
  a->SwapPosition(*b);
  EXPECT_EQ(EntityAt(1, 5), b);
  EXPECT_EQ(EntityAt(4, 5), a);
  // Comparing whole vectors demands exactly one report per passenger, although SwapPosition was
  // called on only one of them.
  EXPECT_EQ(reportedA, (std::vector<std::pair<CellPosition, bool>>{{{4, 5}, true}}));
  EXPECT_EQ(reportedB, (std::vector<std::pair<CellPosition, bool>>{{{1, 5}, true}}));
}

TEST_F(PassengerTest, ConsumablesAreRecordedAfterTheEvent) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(1, 5, 1, 1, 0)};
  Select(level);
  IGridEntity* passenger = EntityAt(1, 5);
  // A value the list cannot reach here, so a handler that never ran would fail the check for 0.
  size_t countSeen = 99;
  passenger->ConsumableApplied().Add([&](ConsumableType) { countSeen = passenger->PowerUps().size(); });
  passenger->ApplyConsumable(ConsumableType::SKATES);
  // While the event runs, PowerUps() still lacks the new entry; a listener has to take the type
  // from its argument.
  EXPECT_EQ(countSeen, 0u);
  EXPECT_EQ(passenger->PowerUps(), (std::vector<ConsumableType>{ConsumableType::SKATES}));
}
