/*
 * Checks the route search over the cabin grid: which exit is chosen, which cells a route lists and
 * what it costs. A route leaves out its start cell and ends on its goal. A closed door still
 * yields a path, only a very expensive one, while null stands for no route, no exit to choose from
 * or a cell outside the grid. The last tests take the search map, the conversion from vectors to
 * cells and the path object on their own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SimulationFixture.h"
#include "simulation/paths/GridPathMap.h"
#include "simulation/paths/IPathFinder.h"
#include "simulation/paths/NavigationPath.h"

using simtest::Cell;
using simtest::Passenger;

class PathFinderTest : public simtest::SimulationFixture {
 protected:
  IPathFinder& Finder() { return Services().Resolve<IPathFinder>(); }
  // The aisle x = 3 runs between doors at (3, 0) and (3, 8), with the split halfway on (3, 4).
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
  // Five cells cost 6: the total fits 3 for the seat (2, 5), 1 for each of the three aisle cells
  // and 0 for the open exit. The start cell is not charged.
  EXPECT_EQ(path->PathCost(), 6);
}

TEST_F(PathFinderTest, TheSplitSendsEachHalfToItsOwnExit) {
  Select(TwoExitCabin());
  const auto exits = Map().GetExits(false);
  auto upper = Finder().GetPathToClosestExit({2, 5}, exits);
  auto lower = Finder().GetPathToClosestExit({2, 2}, exits);
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->PathPoints().back(), (engine::Vector2{3, 8}));
  // The aisle cells (3, 5), (3, 6) and (3, 7) make 3, and the open exit adds nothing.
  EXPECT_EQ(upper->PathCost(), 3);
  EXPECT_EQ(lower->PathPoints().back(), (engine::Vector2{3, 0}));
  EXPECT_EQ(lower->PathCost(), 2);
}

TEST_F(PathFinderTest, EqualCostsGoToTheExitListedFirst) {
  nlohmann::json level = TwoExitCabin();
  // Without the split, cost alone compares the doors: (3, 4) to (3, 7) going up and (3, 4) to (3,
  // 1) going down are four aisle cells each.
  level.erase("SplittingGangwayPos");
  Select(level);
  // (2, 4) is four aisle steps from either door.
  auto path = Finder().GetPathToClosestExit({2, 4}, Map().GetExits(false));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->PathPoints().back(), (engine::Vector2{3, 0}));
  // The same start with the list turned round gives the other door, so the tie is broken by list
  // order and not by position.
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
  // Passengers stand on (2, 5) and (3, 6), both on this route, so a returned path does not promise
  // that its cells are free.
  auto through = Finder().GetPath({1, 5}, {3, 8});
  EXPECT_EQ(through->PathPoints(), (std::vector<engine::Vector2>{{2, 5}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}));
}

TEST_F(PathFinderTest, ClosedDoorsAndWallsArePricedNotForbidden) {
  Select(simtest::CabinWithTopExit());
  Bus().Fire(CoreGameSignals::ToggleDoor({3, 8}, DoorControlDoor::UP));
  auto path = Finder().GetPath({2, 7}, {3, 8});
  ASSERT_NE(path, nullptr);
  // 1 for the aisle cell (3, 7) plus the closed door. A caller cannot take a non-null path as an
  // open way; only the cost tells. The cast has the sum done in 64 bits.
  EXPECT_EQ(path->PathCost(), 1 + static_cast<std::int64_t>(IMapTile::Impassable));
}

TEST_F(PathFinderTest, UnreachableEndGivesNoPath) {
  // A grid of seats only: from (0, 0) nothing leads up to (0, 1).
  Select({{"Size", Cell(2, 2)}});
  EXPECT_EQ(Finder().GetPath({0, 0}, {0, 1}), nullptr);
  EXPECT_EQ(Finder().GetPath({0, 0}, {5, 5}), nullptr);
}

// A start outside the grid must not reach the search map, which writes the
// start cell's cost: outside, that write lands elsewhere on the heap.
TEST_F(PathFinderTest, StartOrEndOutsideTheGridGivesNoPath) {
  Select(simtest::CabinWithTopExit());
  const float huge = 1e20f;
  // NaN compares false with every bound, so a check written as x < 0 || x >= width would let it
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Valid cells run from (0, 0) to (6, 8). The cases step over one edge or both, by one cell or by
  // far more than an int can hold, first for the start and then for the end.
  const std::vector<std::pair<engine::Vector2, engine::Vector2>> cases = {
      {{-1, -1}, {3, 8}}, {{7, 9}, {3, 8}},     {{6, 9}, {3, 8}}, {{100, 100}, {3, 8}}, {{huge, 0}, {3, 8}},
      {{nan, 0}, {3, 8}}, {{-huge, 5}, {3, 8}}, {{2, 5}, {7, 8}}, {{2, 5}, {3, -1}},    {{2, 5}, {huge, huge}},
  };
  for (const auto& [start, end] : cases) {
    EXPECT_EQ(Finder().GetPath(start, end), nullptr) << start.x << "," << start.y << " -> " << end.x << "," << end.y;
  }
  EXPECT_EQ(Finder().GetPathToClosestExit({7, 9}, Map().GetExits(false)), nullptr);
  EXPECT_NE(Finder().GetPath({6, 8}, {3, 8}), nullptr);  // the corner inside
}

TEST_F(PathFinderTest, TheSearchMapRefusesAStartOutsideTheGrid) {
  Select(simtest::CabinWithTopExit());
  // (7, 0) and (0, 9) are each one past the end on a single axis, so both axes have to be checked
  // separately.
  for (CellPosition start : {CellPosition{7, 0}, CellPosition{0, 9}, CellPosition{-1, 0}, CellPosition{100, 100}}) {
    EXPECT_THROW(GridPathMap(Map(), start), std::out_of_range) << start.x << "," << start.y;
  }
  GridPathMap inside(Map(), {6, 8});
  EXPECT_EQ(inside.Start().CurrentPathCosts, 0);
}

TEST(CellPositionTest, FarAwayVectorsStayOutsideTheGrid) {
  // The fraction is cut towards zero, so -0.5 becomes 0 and still lands inside the grid.
  EXPECT_EQ(ToCell({2.9f, -0.5f}), (CellPosition{2, 0}));
  // Casting a float beyond the int range is undefined in C++, so such values must be clamped to
  // the nearest limit; NaN goes to the lowest int, which is outside any grid.
  EXPECT_EQ(ToCell({1e20f, -1e20f}), (CellPosition{2147483647, -2147483647 - 1}));
  EXPECT_EQ(ToCell({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}),
            (CellPosition{-2147483647 - 1, 2147483647}));
}

TEST(NavigationPathTest, TakesPointsFromTheFront) {
  NavigationPath path({{2, 5}, {3, 5}});
  EXPECT_EQ(path.GetNextPathPoint(), (engine::Vector2{2, 5}));
  EXPECT_TRUE(path.HasNextPathPoint());
  EXPECT_EQ(path.PathPoints(), (std::vector<engine::Vector2>{{3, 5}}));
  path.GetNextPathPoint();
  EXPECT_FALSE(path.HasNextPathPoint());
  // Taking a point removes it, so callers ask HasNextPathPoint() first; an empty path throws here,
  // while its distance below is simply 0.
  EXPECT_THROW(path.GetNextPathPoint(), std::out_of_range);
  EXPECT_EQ(path.DistanceBetweenPathPoints(), 0.0f);
}
