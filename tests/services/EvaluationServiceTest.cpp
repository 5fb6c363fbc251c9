#include "ServicesFixture.h"
#include "services/EvaluationService.h"

namespace {

class EvaluationServiceTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    StartAndLogIn();
    Frames(3);
    // The game model is only read when a map is graded; RewardRun never touches it.
    evaluation = std::make_unique<EvaluationService>(*bus, *playerData, *reinterpret_cast<IGameModel*>(this), *puzzle,
                                                     *inventory);
  }
  void TearDown() override { evaluation.reset(); }

  std::unique_ptr<EvaluationService> evaluation;
};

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
