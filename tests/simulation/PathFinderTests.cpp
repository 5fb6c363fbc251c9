#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/paths/IPathFinder.h"
#include "simulation/paths/NavigationPath.h"

using simtest::Cell;
using simtest::Passenger;

class PathFinderTest : public simtest::SimulationFixture {
 protected:
  IPathFinder& Finder() { return Services().Resolve<IPathFinder>(); }
  static nlohmann::json TwoExitCabin() {
    nlohmann::json level = {
        {"Size", Cell(7, 9)}, {"AvailableExits", {Cell(3, 0), Cell(3, 8)}}, {"SplittingGangwayPos", Cell(3, 4)}};
    for (int y = 1; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
    return level;
  }
};

TEST_F(PathFinderTest, SeatToTheTopExit) {
  Select(simtest::CabinWithTopExit());
  auto path = Finder().GetPathToClosestExit({1, 5}, Map().GetExits(false));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->PathPoints(), (std::vector<engine::Vector2>{{2, 5}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}));
  EXPECT_EQ(path->PathCost(), 6);
}

TEST_F(PathFinderTest, TheSplitSendsEachHalfToItsOwnExit) {
  Select(TwoExitCabin());
  const auto exits = Map().GetExits(false);
  auto upper = Finder().GetPathToClosestExit({2, 5}, exits);
  auto lower = Finder().GetPathToClosestExit({2, 2}, exits);
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->PathPoints().back(), (engine::Vector2{3, 8}));
  EXPECT_EQ(upper->PathCost(), 3);
  EXPECT_EQ(lower->PathPoints().back(), (engine::Vector2{3, 0}));
  EXPECT_EQ(lower->PathCost(), 2);
}

TEST_F(PathFinderTest, EqualCostsGoToTheExitListedFirst) {
  nlohmann::json level = TwoExitCabin();
  level.erase("SplittingGangwayPos");
  Select(level);
  // (2, 4) is four aisle steps from either door.
  auto path = Finder().GetPathToClosestExit({2, 4}, Map().GetExits(false));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->PathPoints().back(), (engine::Vector2{3, 0}));
  auto reversed = Finder().GetPathToClosestExit({2, 4}, {{3, 8}, {3, 0}});
  EXPECT_EQ(reversed->PathPoints().back(), (engine::Vector2{3, 8}));
  EXPECT_EQ(Finder().GetPathToClosestExit({2, 4}, {}), nullptr);
}

TEST_F(PathFinderTest, PathToItselfIsEmptyAndOthersAreIgnored) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["PredefinedEntities"] = {Passenger(3, 6, 1, 1, 0), Passenger(2, 5, 1, 1, 0)};
  Select(level);
  auto same = Finder().GetPath({3, 8}, {3, 8});
  ASSERT_NE(same, nullptr);
  EXPECT_FALSE(same->HasNextPathPoint());
  EXPECT_EQ(same->PathCost(), 0);
  auto through = Finder().GetPath({1, 5}, {3, 8});
  EXPECT_EQ(through->PathPoints(), (std::vector<engine::Vector2>{{2, 5}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}));
}

TEST_F(PathFinderTest, ClosedDoorsAndWallsArePricedNotForbidden) {
  Select(simtest::CabinWithTopExit());
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  auto path = Finder().GetPath({2, 7}, {3, 8});
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->PathCost(), 1 + static_cast<std::int64_t>(IMapTile::Impassable));
}

TEST_F(PathFinderTest, UnreachableEndGivesNoPath) {
  // A grid of seats only: from (0, 0) nothing leads up to (0, 1).
  Select({{"Size", Cell(2, 2)}});
  EXPECT_EQ(Finder().GetPath({0, 0}, {0, 1}), nullptr);
  EXPECT_EQ(Finder().GetPath({0, 0}, {5, 5}), nullptr);
}

TEST(NavigationPathTest, TakesPointsFromTheFront) {
  NavigationPath path({{2, 5}, {3, 5}});
  EXPECT_EQ(path.GetNextPathPoint(), (engine::Vector2{2, 5}));
  EXPECT_TRUE(path.HasNextPathPoint());
  EXPECT_EQ(path.PathPoints(), (std::vector<engine::Vector2>{{3, 5}}));
  path.GetNextPathPoint();
  EXPECT_FALSE(path.HasNextPathPoint());
  EXPECT_THROW(path.GetNextPathPoint(), std::out_of_range);
  EXPECT_EQ(path.DistanceBetweenPathPoints(), 0.0f);
}
