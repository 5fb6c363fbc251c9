#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/di/Container.h"
#include "services/EvaluationService.h"
#include "simulation/evaluation/IEvaluationResults.h"
#include "simulation/model/IGameModel.h"

namespace {

// The player services on the embedded backend and the real game model of
// the simulation's own registrations, sharing one bus and frame loop.
class EvaluationServiceTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    // Levels 1 to 3 at three stars on the backend, as replayed runs stored
    // them: the puzzle-level rewards the tests see claimed are earned.
    BeforeStart([](BackendRules& rules, const std::string&) {
      ASSERT_TRUE(rules.OperatorSetStars(servicestest::DeviceId, 9).Ok());
    });
    StartAndLogIn();
    Frames(3);
    InstallSimulation(simulation);
    evaluation =
        std::make_unique<EvaluationService>(*bus, *playerData, simulation.Resolve<IGameModel>(), *puzzle, *inventory);
  }
  void TearDown() override { evaluation.reset(); }

  engine::Container simulation;
  std::unique_ptr<EvaluationService> evaluation;
};

TEST_F(EvaluationServiceTest, AnEvaluatedMapIsGradedForTheModelsLevelStoredPaidAndShown) {
  PlayerData* data = playerData->PlayerData();
  data->LevelStars = {3, 1};
  const int coins = inventory->GetCurrencyValue(CurrencyType::AirCoin);
  std::vector<std::shared_ptr<IEvaluationResults>> shown;
  bus->Subscribe<CoreGameSignals::ShowEvaluation>(
      this, 1, [&](const CoreGameSignals::ShowEvaluation& s) { shown.push_back(s.EvaluationResults); });

  bus->Fire(MetaGameSignals::MapSelected(servicestest::EmptyCabin(), 1));
  IMap* map = simulation.Resolve<IGameModel>().ActiveMap();
  ASSERT_NE(map, nullptr);
  bus->Fire(CoreGameSignals::Evaluate(map));
  Frames(8);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Result(), Evaluation::GOOD);
  EXPECT_TRUE(shown[0]->FirstTime());
  // Level index 1, the model's level: stored, and the next one unlocked.
  EXPECT_EQ(data->LevelStars, (std::vector<int>{3, 3, 0}));
  // One-star amount, then 1, 2 and 3 stars (240 + 240 + 360 + 480), and puzzle_level2's 250 AC.
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 1320 + 250);

  bus->Fire(CoreGameSignals::Evaluate(map));  // the same level again with three stars
  Frames(3);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[1]->FirstTime());
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 1570 + 240);
  bus->Unsubscribe<CoreGameSignals::ShowEvaluation>(this, 1);
}

TEST_F(EvaluationServiceTest, BeatingTheStoredStarsPaysEveryStarCountClaimsTheRewardAndUnlocksTheNextLevel) {
  PlayerData* data = playerData->PlayerData();
  data->LevelStars = {1};
  const int coins = inventory->GetCurrencyValue(CurrencyType::AirCoin);
  EXPECT_TRUE(evaluation->RewardRun(0, 3));
  Frames(8);
  EXPECT_EQ(data->LevelStars, (std::vector<int>{3, 0}));
  EXPECT_TRUE(data->LevelUnlocked);
  // One-star amount, then 1, 2 and 3 stars (230 + 230 + 345 + 460), and puzzle_level1's 225 AC.
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 1265 + 225);

  const int afterFirst = inventory->GetCurrencyValue(CurrencyType::AirCoin);
  EXPECT_FALSE(evaluation->RewardRun(0, 3));
  Frames(3);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), afterFirst + 230);
  EXPECT_EQ(data->LevelStars, (std::vector<int>{3, 0}));
}

TEST_F(EvaluationServiceTest, AFailedRunEarnsNothingAndAWorseRunOnlyTheOneStarAmount) {
  PlayerData* data = playerData->PlayerData();
  data->LevelStars = {2, 1};
  const int coins = inventory->GetCurrencyValue(CurrencyType::AirCoin);
  EXPECT_FALSE(evaluation->RewardRun(1, 0));
  Frames(3);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins);
  EXPECT_FALSE(evaluation->RewardRun(0, 1));
  Frames(3);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 230);
  EXPECT_EQ(data->LevelStars, (std::vector<int>{2, 1}));
  EXPECT_TRUE(evaluation->RewardRun(1, 2));  // two stars, no reward item: 240 + 240 + 360
  Frames(4);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 230 + 840);
  EXPECT_EQ(data->LevelStars, (std::vector<int>{2, 2, 0}));
}

}  // namespace
