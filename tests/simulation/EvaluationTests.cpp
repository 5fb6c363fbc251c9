/*
 * Checks how a finished level is graded, first on bare numbers and then on a map that was really
 * simulated. Only key characters count, both those who got out and those left behind.
 */
#include <gtest/gtest.h>

#include "SimulationFixture.h"
#include "simulation/evaluation/EvaluationResults.h"

using simtest::Passenger;

TEST(EvaluationTest, GradesByKeyCharactersOnly) {
  struct Case {
    int deboarded, total, required;
    Evaluation expected;
  };
  // With 4 key characters and 2 required, 1 out fails, 2 or 3 are medium and all 4 are good.
  // Reaching the required number is not enough for medium: 2 of 5 with 1 required is bad. A level
  // without key characters is good.
  const std::vector<Case> cases = {
      {1, 4, 2, Evaluation::FAILED}, {2, 4, 2, Evaluation::MEDIUM}, {3, 4, 2, Evaluation::MEDIUM},
      {4, 4, 2, Evaluation::GOOD},   {2, 5, 1, Evaluation::BAD},    {3, 5, 1, Evaluation::MEDIUM},
      {0, 0, 0, Evaluation::GOOD},   {3, 2, 1, Evaluation::MEDIUM},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluationResults::Grade(c.deboarded, c.total, c.required), c.expected)
        << c.deboarded << " of " << c.total << ", " << c.required << " required";
  }
}

class EvaluationOfAMapTest : public simtest::SimulationFixture {};

TEST_F(EvaluationOfAMapTest, CountsDeboardedAndLeftKeyCharacters) {
  nlohmann::json level = simtest::CabinWithTopExit();
  level["Required"] = 1;
  // The last argument marks a key character. The one at (0, 1) is still in the cabin after four
  // ticks, and the third passenger appears in no count.
  level["PredefinedEntities"] = {Passenger(3, 7, 0, 0, 0, true), Passenger(0, 1, 99, 0, 0, true),
                                 Passenger(3, 6, 0, 0, 0, false)};
  Select(level);
  BeginSimulation();
  Tick(4);
  const auto results = EvaluationResults::ForMap(Map());
  EXPECT_EQ(results->DeboardedCharactersCount(), 1);
  EXPECT_EQ(results->TotalKeyCharacters(), 2);
  EXPECT_EQ(results->RequiredKeyCharacters(), 1);
  EXPECT_EQ(results->NotDeboardedCharactersList(), (std::vector<IGridEntity*>{EntityAt(0, 1)}));
  // One of two got out with one required: enough to pass, but not good while a key character
  // remains.
  EXPECT_EQ(results->Result(), Evaluation::MEDIUM);
  EXPECT_FALSE(results->FirstTime());
}
