// The solver's minima on small cabins whose answers are known by hand, a
// bound within which none exists, a door as the only way out, and the same
// answers on one job and on eight.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "SimulationFixture.h"
#include "composition/SimulationHost.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/fast/FastRun.h"
#include "simulation/solver/LevelSolver.h"

namespace {

using Status = GradeAnswer::Status;

SolveResult Solve(const FastLevel& level, int maxSwaps = -1, int jobs = 2) {
  SolverOptions options;
  options.maxSwaps = maxSwaps;
  options.jobs = jobs;
  return SolveLevel(level, options);
}

// The witness, replayed on the lean run, reaches its grade with its swaps.
void ExpectWitnessHolds(const FastLevel& level, const GradeAnswer& answer) {
  FastRun run(level);
  for (const SolverDrag& drag : answer.drags) {
    ASSERT_FALSE(run.DragRefusal(drag.from, drag.to).has_value());
    run.Drag(level.CellOf(drag.from.x, drag.from.y), level.CellOf(drag.to.x, drag.to.y));
  }
  for (DoorControlDoor door : answer.closes) ASSERT_TRUE(run.PressDoor(door));
  const FastRunOutcome outcome = run.Run(1000);
  EXPECT_TRUE(outcome.ended);
  EXPECT_GE(static_cast<int>(outcome.result), static_cast<int>(answer.grade));
  EXPECT_EQ(outcome.usedSwaps, answer.swaps);
}

// A key character in the window seat (0, 5) of the 7 x 9 cabin, seats
// (1, 5) and (2, 5) between it and the aisle; `blockers` of them hold
// passengers who never stand up in time. A second key character sits on the
// aisle side of row 2 and always gets out.
nlohmann::json RowBehindSleepers(int blockers) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Turns"] = 20;
  level["Required"] = 1;
  level["TotalSwaps"] = 3;
  level["PredefinedEntities"] = {simtest::Passenger(0, 5, 1, 0, 0, true), simtest::Passenger(2, 2, 1, 0, 0, true)};
  for (int x = 2; x > 2 - blockers; --x) level["PredefinedEntities"].push_back(simtest::Passenger(x, 5, 99, 0, 0));
  return level;
}

}  // namespace

TEST(LevelSolver, MinimaOfHandMadeCabins) {
  struct Case {
    const char* name;
    nlohmann::json level;
    int maxSwaps;
    // Per grade BAD, MEDIUM, GOOD: the minimum, or -1 for none within the bound.
    std::array<int, 3> minima;
  };
  const std::vector<Case> cases = {
      // One key character of two out is half: MEDIUM at once; GOOD needs
      // every sleeper out of the row, one drag each.
      {"no sleeper", RowBehindSleepers(0), -1, {0, 0, 0}},
      {"one sleeper", RowBehindSleepers(1), -1, {0, 0, 1}},
      {"two sleepers", RowBehindSleepers(2), -1, {0, 0, 2}},
      {"two sleepers, one drag", RowBehindSleepers(2), 1, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FastLevel fast = simtest::FastLevelOf(c.level);
    const SolveResult result = Solve(fast, c.maxSwaps);
    ASSERT_EQ(result.grades.size(), 3u);
    EXPECT_FALSE(result.timedOut);
    for (int g = 0; g < 3; ++g) {
      const GradeAnswer& answer = result.grades[static_cast<size_t>(g)];
      EXPECT_EQ(static_cast<int>(answer.grade), g + 1);
      if (c.minima[static_cast<size_t>(g)] < 0) {
        EXPECT_EQ(answer.status, Status::None) << "grade " << g + 1;
        EXPECT_EQ(answer.provenAbove, c.maxSwaps + 1) << "grade " << g + 1;  // no door to close here
        continue;
      }
      ASSERT_EQ(answer.status, Status::Found) << "grade " << g + 1;
      EXPECT_EQ(answer.swaps, c.minima[static_cast<size_t>(g)]) << "grade " << g + 1;
      ExpectWitnessHolds(fast, answer);
    }
  }
}

TEST(LevelSolver, TheFewestSwapsMayMoveOnePassengerTwice) {
  // A 4 x 4 cabin, every seat taken, the aisle x = 3 up to the exit (3, 3).
  // Key characters: (0, 1) with the sleeper (1, 1) before it, (0, 2) with a
  // quick passenger (1, 2) before it, and (2, 0), which leaves first and
  // walks the whole aisle. The sleeper only does no harm behind (2, 0), on
  // (0, 0) or (1, 0): there stand a slow passenger (0, 0), too slow for
  // row 1 but not for the shorter row 2, and a second sleeper (1, 0). One
  // exchange either leaves a sleeper in a key character's row or the slow
  // one in row 1; a sleeper parked in the aisle blocks it. Three stars need
  // the three-cycle: sleeper to (0, 0), the slow one to (1, 2), the quick
  // one to (1, 1), and two exchanges make it only through a passenger that
  // moves twice.
  auto passenger = [](int x, int y, float standUp, int delay, bool key = false) {
    return simtest::Passenger(x, y, standUp, 0, delay, key);
  };
  nlohmann::json level = {{"Size", simtest::Cell(4, 4)}, {"Turns", 15}, {"Required", 1}, {"TotalSwaps", 2}};
  level["AvailableExits"] = {simtest::Cell(3, 3)};
  for (int y = 0; y < 3; ++y) level["GangwayFields"].push_back(simtest::Cell(3, y));
  for (int x = 0; x < 3; ++x) level["WallFields"].push_back(simtest::Cell(x, 3));
  level["PredefinedEntities"] = {
      passenger(0, 1, 1, 0, true), passenger(0, 2, 1, 0, true), passenger(2, 0, 0.5f, 0, true),
      passenger(1, 1, 99, 0),      passenger(2, 1, 0, 0),       passenger(1, 2, 0, 0),
      passenger(2, 2, 0, 0),       passenger(0, 0, 2, 3),       passenger(1, 0, 99, 0)};
  const FastLevel fast = simtest::FastLevelOf(level);
  for (int maxSwaps : {1, 2}) {
    SCOPED_TRACE(maxSwaps);
    const SolveResult result = Solve(fast, maxSwaps);
    ASSERT_EQ(result.grades.size(), 3u);
    // Two of three key characters out at once is MEDIUM.
    EXPECT_EQ(result.grades[1].status, Status::Found);
    EXPECT_EQ(result.grades[1].swaps, 0);
    const GradeAnswer& good = result.grades[2];
    if (maxSwaps == 1) {
      EXPECT_EQ(good.status, Status::None);
      continue;
    }
    ASSERT_EQ(good.status, Status::Found);
    EXPECT_EQ(good.swaps, 2);
    ASSERT_EQ(good.drags.size(), 2u);
    // The second drag takes up a passenger the first one placed.
    const SolverDrag& first = good.drags[0];
    const SolverDrag& second = good.drags[1];
    EXPECT_TRUE(second.from == first.from || second.from == first.to || second.to == first.from ||
                second.to == first.to);
    ExpectWitnessHolds(fast, good);
  }
}

TEST(LevelSolver, ClosingADoorIsTheOnlyWayOut) {
  // The key character in (2, 2) walks to the closer lower exit, and a key
  // character asleep on the aisle cell (3, 1) blocks that way for good; no
  // drag may move either. Closing the lower door sends it upwards.
  nlohmann::json level = simtest::CabinWithBothExits();
  level["Turns"] = 20;
  level["Required"] = 1;
  level["TotalSwaps"] = 2;
  level["PredefinedEntities"] = {simtest::Passenger(2, 2, 1, 0, 0, true), simtest::Passenger(3, 1, 99, 0, 0, true),
                                 simtest::Passenger(0, 0, 1, 0, 0)};
  const FastLevel fast = simtest::FastLevelOf(level);
  const SolveResult result = Solve(fast);
  ASSERT_EQ(result.grades.size(), 3u);
  for (int g = 0; g < 2; ++g) {
    const GradeAnswer& answer = result.grades[static_cast<size_t>(g)];
    ASSERT_EQ(answer.status, Status::Found);
    EXPECT_EQ(answer.swaps, 1);
    EXPECT_TRUE(answer.drags.empty());
    EXPECT_EQ(answer.closes, std::vector<DoorControlDoor>{DoorControlDoor::DOWN});
    ExpectWitnessHolds(fast, answer);
  }
  // The sleeping key character never gets out, whatever is done.
  EXPECT_EQ(result.grades[2].status, Status::None);
  EXPECT_FALSE(result.grades[2].reason.empty());
}

TEST(LevelSolver, AtEqualCostDragsAloneComeBeforeADoor) {
  // The sleeper on the aisle cell (3, 1) is no key character: one drag moves
  // it off the way, and one door press sends the key character upwards. Both
  // cost a swap; the witness must be the drag, so that a witness closing a
  // door proves that no drags alone reach its grade at its cost.
  nlohmann::json level = simtest::CabinWithBothExits();
  level["Turns"] = 20;
  level["Required"] = 1;
  level["TotalSwaps"] = 1;
  level["PredefinedEntities"] = {simtest::Passenger(2, 2, 1, 0, 0, true), simtest::Passenger(3, 1, 99, 0, 0)};
  const FastLevel fast = simtest::FastLevelOf(level);
  const SolveResult result = Solve(fast);
  ASSERT_EQ(result.grades.size(), 3u);
  for (const GradeAnswer& answer : result.grades) {
    ASSERT_EQ(answer.status, Status::Found);
    EXPECT_EQ(answer.swaps, 1);
    EXPECT_EQ(answer.drags.size(), 1u);
    EXPECT_TRUE(answer.closes.empty());
    ExpectWitnessHolds(fast, answer);
  }
}

// The levels that teach the door, alone (11, 12) or with another feature:
// three stars need every swap the level has, and at that cost the search,
// which tries drags alone first, answers with a door closed.
TEST(LevelSolver, DoorLevelsNeedTheDoorForThreeStars) {
  for (int n : {11, 12, 22, 38, 49}) {
    const std::string name = "Level_" + std::to_string(n) + ".txt";
    SCOPED_TRACE(name);
    std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/" + name);
    const FastLevel fast = simtest::FastLevelOf(nlohmann::json::parse(in));
    SolverOptions options;
    options.onlyGrade = 3;
    options.maxSwaps = fast.TotalSwaps() - fast.UsedSwaps();
    options.maxCost = options.maxSwaps;
    const SolveResult result = SolveLevel(fast, options);
    ASSERT_EQ(result.grades.size(), 1u);
    const GradeAnswer& answer = result.grades[0];
    ASSERT_EQ(answer.status, Status::Found);
    EXPECT_EQ(answer.swaps, options.maxSwaps);
    EXPECT_FALSE(answer.closes.empty());
    ExpectWitnessHolds(fast, answer);
  }
}

TEST(LevelSolver, OneJobAndEightGiveTheSameAnswers) {
  std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_6.txt");
  const FastLevel fast = simtest::FastLevelOf(nlohmann::json::parse(in));
  const SolveResult one = Solve(fast, -1, 1);
  const SolveResult eight = Solve(fast, -1, 8);
  ASSERT_EQ(one.grades.size(), eight.grades.size());
  for (size_t g = 0; g < one.grades.size(); ++g) {
    const GradeAnswer& a = one.grades[g];
    const GradeAnswer& b = eight.grades[g];
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.swaps, b.swaps);
    EXPECT_EQ(a.closes, b.closes);
    ASSERT_EQ(a.drags.size(), b.drags.size());
    for (size_t i = 0; i < a.drags.size(); ++i) {
      EXPECT_EQ(a.drags[i].from, b.drags[i].from);
      EXPECT_EQ(a.drags[i].to, b.drags[i].to);
    }
  }
  // Level 6 needs two swaps for three stars: the search went past one.
  EXPECT_EQ(one.grades[2].swaps, 2);
}

// The minima recorded for the content levels are what the solver proves, at
// no more cost than a proof needs: a minimum m is a witness with m swaps and
// a search of every combination of fewer. The recorded witnesses (the pass
// solution, and one per grade) serve where they reach the grade with m
// swaps; elsewhere the search goes on to m until it finds one. A grade recorded as none within the level's
// swaps takes the search of all of them.
TEST(LevelSolver, ContentLevelsHaveTheirRecordedMinima) {
  std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/solutions.json");
  const nlohmann::json solutions = nlohmann::json::parse(in);
  const int levels = simtest::ContentLevelCount();
  const std::vector<std::string> names = {"BAD", "MEDIUM", "GOOD"};
  auto cell = [](const std::string& text) {
    return CellPosition{std::stoi(text.substr(0, text.find(','))), std::stoi(text.substr(text.find(',') + 1))};
  };
  // What each level's search must prove, from its record.
  struct Proof {
    std::string name;
    FastLevel level;
    std::array<int, 3> minima = {-2, -2, -2};  // -2: not recorded, -1: none within the level's swaps
    int most = 0;
    bool witnessesKnown = true;
    SolverOptions options = {};
    SolveResult result = {};
  };
  std::vector<Proof> proofs;
  for (int n = 1; n <= levels; ++n) {
    const std::string name = "Level_" + std::to_string(n) + ".txt";
    SCOPED_TRACE(name);
    ASSERT_TRUE(solutions.contains(name));
    const nlohmann::json& record = solutions[name];
    std::ifstream levelIn(std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/" + name);
    Proof proof{name, simtest::FastLevelOf(nlohmann::json::parse(levelIn))};
    const FastLevel& level = proof.level;

    // A recorded solution's cost and grade.
    auto replay = [&](const nlohmann::json& solution) {
      FastRun run(level);
      for (const auto& swap : solution["swaps"]) {
        const std::string text = swap.get<std::string>();
        const CellPosition from = cell(text.substr(0, text.find(':')));
        const CellPosition to = cell(text.substr(text.find(':') + 1));
        EXPECT_FALSE(run.DragRefusal(from, to).has_value()) << text;
        run.Drag(level.CellOf(from.x, from.y), level.CellOf(to.x, to.y));
      }
      for (const auto& door : solution["close"]) {
        EXPECT_TRUE(run.PressDoor(door.get<std::string>() == "up" ? DoorControlDoor::UP : DoorControlDoor::DOWN));
      }
      const int cost = run.UsedSwaps() - level.UsedSwaps();
      return std::pair{cost, static_cast<int>(run.Run(1000).result)};
    };
    const auto [recordedCost, recordedGrade] = replay(record);

    std::array<int, 3>& minima = proof.minima;
    int& most = proof.most;
    bool anyNone = false;
    for (int g = 0; g < 3; ++g) {
      if (!record["minimalSwaps"].contains(names[static_cast<size_t>(g)])) continue;
      const nlohmann::json& m = record["minimalSwaps"][names[static_cast<size_t>(g)]];
      minima[static_cast<size_t>(g)] = m.is_null() ? -1 : m.get<int>();
      anyNone = anyNone || m.is_null();
      if (!m.is_null()) most = std::max(most, m.get<int>());
    }
    for (int g = 0; g < 3; ++g) {
      if (minima[static_cast<size_t>(g)] != most || most == 0) continue;
      const std::string& grade = names[static_cast<size_t>(g)];
      bool known = recordedGrade >= g + 1 && recordedCost == most;
      if (record.contains("witnesses") && record["witnesses"].contains(grade)) {
        const auto [cost, reached] = replay(record["witnesses"][grade]);
        EXPECT_EQ(cost, most) << grade << "'s witness";
        EXPECT_GE(reached, g + 1) << grade << "'s witness";
        known = known || (cost == most && reached >= g + 1);
      }
      proof.witnessesKnown = proof.witnessesKnown && known;
    }
    proof.options.maxSwaps = anyNone ? -1 : (proof.witnessesKnown ? std::max(0, most - 1) : most);
    if (!anyNone) proof.options.maxCost = proof.options.maxSwaps;
    proofs.push_back(std::move(proof));
  }

  // The searches touch nothing but their own level.
  SolveSeveralAtOnce(proofs.size(), 3,
                     [&proofs](size_t i) { proofs[i].result = SolveLevel(proofs[i].level, proofs[i].options); });

  for (const Proof& proof : proofs) {
    SCOPED_TRACE(proof.name);
    const SolveResult& result = proof.result;
    ASSERT_FALSE(result.timedOut);
    for (int g = 0; g < 3; ++g) {
      const int m = proof.minima[static_cast<size_t>(g)];
      if (m == -2) continue;
      const GradeAnswer& answer = result.grades[static_cast<size_t>(g)];
      if (m == -1 || (proof.witnessesKnown && m == proof.most && m > 0)) {
        EXPECT_EQ(answer.status, Status::None) << names[static_cast<size_t>(g)];
        if (m >= 0) {
          EXPECT_EQ(answer.provenAbove, m) << names[static_cast<size_t>(g)];
        }
      } else {
        ASSERT_EQ(answer.status, Status::Found) << names[static_cast<size_t>(g)];
        EXPECT_EQ(answer.swaps, m) << names[static_cast<size_t>(g)];
        ExpectWitnessHolds(proof.level, answer);
      }
    }
  }
}
