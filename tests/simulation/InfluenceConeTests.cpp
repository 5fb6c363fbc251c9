// The cones held to the runs: on generated cabins and content levels, every
// drag the cones say a key character cannot feel leaves that key character's
// outcome as it was, and the solver with the cut finds the plain search's
// minima.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "SimulationFixture.h"
#include "composition/SimulationHost.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/fast/FastRun.h"
#include "simulation/solver/InfluenceCone.h"
#include "simulation/solver/LevelSolver.h"

namespace {

constexpr int MaxTicks = 400;

// Per key character bit, whether it got out.
std::uint64_t KeysOut(FastRun run, const InfluenceCone& cone) {
  run.Run(MaxTicks);
  std::uint64_t out = 0;
  for (int id = 0; id < run.PassengerCount(); ++id) {
    if (cone.KeyBit(id) >= 0 && !run.OnGrid(id)) out |= std::uint64_t{1} << cone.KeyBit(id);
  }
  return out;
}

// Whether the drag and drop allows exchanging the two cells, swaps aside.
bool Allowed(const FastRun& run, std::uint16_t a, std::uint16_t b) {
  auto movable = [&run](std::uint16_t cell) {
    const int id = run.OccupantOf(cell);
    return id >= 0 && !run.Passenger(id).isKeyCharacter;
  };
  auto free = [&run](std::uint16_t cell) {
    const FastTileKind kind = run.Level().Kind(cell);
    return run.OccupantOf(cell) < 0 && (kind == FastTileKind::Seat || kind == FastTileKind::Aisle);
  };
  return (movable(a) && (movable(b) || free(b))) || (free(a) && movable(b));
}

struct Tally {
  long long unfelt = 0;  // key characters a drag was said not to reach, each checked
  long long wrong = 0;
};

// Every allowed drag of `arranged`: the key characters outside its mask end
// as in the arrangement's own run.
void CheckEveryDrag(const FastLevel& level, const FastRun& arranged, Tally& tally, std::string& firstWrong) {
  InfluenceCone cone(level);
  if (!cone.Usable()) return;
  cone.Compute(arranged, arranged.DoorState());
  const std::uint64_t before = KeysOut(arranged, cone);
  const std::uint64_t all =
      level.TotalKeyCharacters() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << level.TotalKeyCharacters()) - 1;
  for (std::uint16_t a = 0; a < level.CellCount(); ++a) {
    for (std::uint16_t b = a + 1; b < level.CellCount(); ++b) {
      const CellPosition from{level.XOf(a), level.YOf(a)};
      const CellPosition to{level.XOf(b), level.YOf(b)};
      if (!Allowed(arranged, a, b)) continue;
      const bool fromA = arranged.OccupantOf(a) >= 0;
      const std::uint64_t unfelt = all & ~cone.DragMask(arranged, a, b);
      if (unfelt == 0) continue;
      FastRun child = arranged;
      // A drag made after the doors: the arrangement is what matters.
      fromA ? child.Drag(a, b) : child.Drag(b, a);
      const std::uint64_t after = KeysOut(child, cone);
      tally.unfelt += std::popcount(unfelt);
      if ((after & unfelt) != (before & unfelt)) {
        if (tally.wrong++ == 0) {
          firstWrong = "drag (" + std::to_string(from.x) + "," + std::to_string(from.y) + ")-(" + std::to_string(to.x) +
                       "," + std::to_string(to.y) + ")";
        }
      }
    }
  }
}

}  // namespace

TEST(InfluenceCone, DragsOutsideAConeLeaveItsKeyCharacterAsItWas) {
  std::mt19937 random(4242);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Tally tally;
  int checkedCabins = 0;
  for (int i = 0; i < 160; ++i) {
    const nlohmann::json text = simtest::GeneratedCabin(random);
    const FastLevel fast = simtest::FastLevelOf(text);
    const FastLevel& level = fast;
    if (level.TotalKeyCharacters() == 0) continue;
    FastRun arranged(level);
    // A few drags first, so arrangements other than the drawn one count.
    for (int d = pick(0, 2), tries = 0; d > 0 && tries < 100; ++tries) {
      const CellPosition from{pick(0, level.SizeX() - 1), pick(0, level.SizeY() - 1)};
      const CellPosition to{pick(0, level.SizeX() - 1), pick(0, level.SizeY() - 1)};
      if (arranged.DragRefusal(from, to)) continue;
      arranged.Drag(level.CellOf(from.x, from.y), level.CellOf(to.x, to.y));
      --d;
    }
    if (pick(0, 2) == 0) arranged.PressDoor(pick(0, 1) ? DoorControlDoor::UP : DoorControlDoor::DOWN);
    if (!level.AnyExitOpen(arranged.DoorState())) continue;
    std::string firstWrong;
    const long long before = tally.wrong;
    CheckEveryDrag(level, arranged, tally, firstWrong);
    EXPECT_EQ(tally.wrong, before) << "cabin " << i << ": " << firstWrong << " in " << text.dump();
    ++checkedCabins;
  }
  for (int n : {3, 8, 9}) {
    std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_" + std::to_string(n) + ".txt");
    const FastLevel fast = simtest::FastLevelOf(nlohmann::json::parse(in));
    std::string firstWrong;
    const long long before = tally.wrong;
    CheckEveryDrag(fast, FastRun(fast), tally, firstWrong);
    EXPECT_EQ(tally.wrong, before) << "Level_" << n << ": " << firstWrong;
  }
  EXPECT_GT(checkedCabins, 100);
  // The cones do leave key characters out: the check has cases to check.
  EXPECT_GT(tally.unfelt, 10000);
}

// The cut changes the work, never the minima: the same grades found with
// the same swaps, the same proofs of none, and witnesses that hold.
TEST(InfluenceCone, TheSolverFindsTheMinimaOfThePlainSearch) {
  std::mt19937 random(977);
  long long skipped = 0;
  int solved = 0;
  for (int i = 0; solved < 40 && i < 400; ++i) {
    nlohmann::json text = simtest::GeneratedCabin(random);
    if (text["Size"]["x"].get<int>() * text["Size"]["y"].get<int>() > 50) continue;
    text["TotalSwaps"] = 2;
    // Few turns: the cones stay small enough to leave drags out.
    text["Turns"] = std::uniform_int_distribution<int>(4, 12)(random);
    const FastLevel fast = simtest::FastLevelOf(text);
    if (fast.TotalKeyCharacters() == 0) continue;
    SolverOptions options;
    options.jobs = 2;
    const SolveResult cut = SolveLevel(fast, options);
    options.influenceCut = false;
    const SolveResult plain = SolveLevel(fast, options);
    ASSERT_EQ(cut.grades.size(), plain.grades.size());
    for (size_t g = 0; g < cut.grades.size(); ++g) {
      const GradeAnswer& a = cut.grades[g];
      const GradeAnswer& b = plain.grades[g];
      EXPECT_EQ(a.status, b.status) << "cabin " << i << " grade " << g + 1 << ": " << text.dump();
      EXPECT_EQ(a.swaps, b.swaps) << "cabin " << i << " grade " << g + 1;
      if (a.status != GradeAnswer::Status::Found) continue;
      FastRun run(fast);
      for (const SolverDrag& drag : a.drags) {
        run.Drag(fast.CellOf(drag.from.x, drag.from.y), fast.CellOf(drag.to.x, drag.to.y));
      }
      for (DoorControlDoor door : a.closes) run.PressDoor(door);
      EXPECT_GE(static_cast<int>(run.Run(MaxTicks).result), static_cast<int>(a.grade)) << "cabin " << i;
    }
    EXPECT_EQ(plain.skipped, 0);
    skipped += cut.skipped;
    ++solved;
  }
  EXPECT_EQ(solved, 40);
  EXPECT_GT(skipped, 0);
}
