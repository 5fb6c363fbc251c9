#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/blockers/BlockerEntity.h"
#include "simulation/clock/GridEntityTickManager.h"
#include "simulation/clock/TimeProvider.h"
#include "simulation/passengers/IEntityState.h"

using simtest::Cell;
using simtest::Passenger;

class ClockTest : public simtest::SimulationFixture {
 protected:
  TimeProvider& Clock() { return Services().Resolve<TimeProvider>(); }
  // Frames at which ticks were delivered, over the next `frames` frames.
  std::vector<int> TickFrames(int frames) {
    std::vector<int> at;
    int frame = 0;
    Bus().Subscribe<CoreGameSignals::SimulationTick>(this, 7, [&](const auto&) { at.push_back(frame); });
    for (frame = 1; frame <= frames; ++frame) Loop().RunFrame();
    Bus().Unsubscribe<CoreGameSignals::SimulationTick>(this, 7);
    return at;
  }
};

TEST_F(ClockTest, RunsOnlyBetweenStartAndStop) {
  EXPECT_TRUE(TickFrames(60).empty());
  Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  EXPECT_EQ(TickFrames(30), (std::vector<int>{30}));
  Bus().Fire(CoreGameSignals::StopSimulationTimer{});
  EXPECT_TRUE(TickFrames(30).empty());
  // The frame counter was kept: ten more counted frames give the next tick.
  Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  for (int i = 0; i < 20; ++i) Clock().Tick();
  EXPECT_EQ(TickFrames(10), (std::vector<int>{10}));
}

TEST_F(ClockTest, HoldsCountAndNeverGoBelowZero) {
  Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  Bus().Fire(CoreGameSignals::LockSimulationTick{});
  Bus().Fire(CoreGameSignals::LockSimulationTick{});
  Bus().Fire(CoreGameSignals::UnlockSimulationTick{});
  EXPECT_TRUE(TickFrames(40).empty());
  Bus().Fire(CoreGameSignals::UnlockSimulationTick{});
  Bus().Fire(CoreGameSignals::UnlockSimulationTick{});
  EXPECT_EQ(Clock().HoldCount(), 0);
  EXPECT_EQ(TickFrames(30).size(), 1u);
}

TEST_F(ClockTest, ScaleSetsFramesPerTick) {
  Bus().Fire(CoreGameSignals::StartSimulationTimer{});
  Clock().SetSimulationTickScale(0.5f);
  EXPECT_EQ(TickFrames(45), (std::vector<int>{15, 30, 45}));
  Clock().SetSimulationTickScale(0.75f);
  // The counter stands at 45: the next multiple of 22.5 that is whole is 90.
  EXPECT_EQ(TickFrames(50), (std::vector<int>{45}));
}

class TickManagerTest : public simtest::SimulationFixture {};

TEST_F(TickManagerTest, BlockedWalkersGetRetriesSoAColumnMovesTogether) {
  // Three walkers in one aisle column, each about to step up, listed bottom,
  // middle, top; standing up at once (priority below 1) and with no delay.
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(3, 5, 0, 0, 0), Passenger(3, 6, 0, 0, 0), Passenger(3, 7, 0, 0, 0)};
  Select(level);
  IGridEntity* bottom = EntityAt(3, 5);
  IGridEntity* middle = EntityAt(3, 6);
  IGridEntity* top = EntityAt(3, 7);
  BeginSimulation();
  Tick();  // stand up and start the pause; the next tick walks
  std::vector<IGridEntity*> moved;
  Bus().Subscribe<CoreGameSignals::EntityPositionChanged>(this, 1, [&](const auto& s) { moved.push_back(s.Entity); });
  Tick();
  Bus().Unsubscribe<CoreGameSignals::EntityPositionChanged>(this, 1);
  EXPECT_EQ(moved, (std::vector<IGridEntity*>{top, middle, bottom}));
  EXPECT_EQ(top->GridPosition(), (CellPosition{3, 8}));
  EXPECT_EQ(middle->GridPosition(), (CellPosition{3, 7}));
  EXPECT_EQ(bottom->GridPosition(), (CellPosition{3, 6}));
}

TEST_F(TickManagerTest, EqualPrioritiesKeepRegistrationOrderAndBlockersGoLast) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(0, 1, 5, 3, 0), Passenger(1, 1, 5, 3, 0), Passenger(2, 1, 5, 9, 0),
                                 Passenger(4, 1, 5, 3, 0)};
  Select(level);
  BlockerEntity blocker({3, 2});
  auto& manager = dynamic_cast<GridEntityTickManager&>(Services().Resolve<IGridEntityTickManager>());
  manager.Clear();
  Bus().Fire(CoreGameSignals::RegisterGridEntity(&blocker));
  for (IGridEntity* entity : Map().GetCurrentGridEntities()) Bus().Fire(CoreGameSignals::RegisterGridEntity(entity));
  EXPECT_EQ(manager.Entities(),
            (std::vector<IGridEntity*>{EntityAt(2, 1), EntityAt(0, 1), EntityAt(1, 1), EntityAt(4, 1), &blocker}));
  Tick(3);  // the blocker answers false in every pass without holding anyone up
  EXPECT_EQ(manager.Entities().back(), &blocker);
}

TEST_F(TickManagerTest, NoOpenExitStopsEveryoneAndCountsNoTurn) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(2, 5, 0, 0, 0)};
  level["Turns"] = 10;
  Select(level);
  BeginSimulation();
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  auto& manager = dynamic_cast<GridEntityTickManager&>(Services().Resolve<IGridEntityTickManager>());
  EXPECT_TRUE(manager.IsStopped());
  IEntityState* seated = EntityAt(2, 5)->ActiveState();
  Tick(5);
  // Nobody acted: the passenger is still in its first state.
  EXPECT_EQ(EntityAt(2, 5)->ActiveState(), seated);
  EXPECT_EQ(Map().RemainingTurns(), 10);
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  EXPECT_FALSE(manager.IsStopped());
  // A new level starts with its exits open and clears the stop flag.
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  Select(level);
  EXPECT_FALSE(manager.IsStopped());
}
