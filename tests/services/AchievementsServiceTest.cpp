// The achievements on the embedded backend with the seed catalogue: a
// counter signal grants at most one level and its reward, none inside the
// 3-second window of an earlier grant, none past the last level; a reward is
// opened once on claim.
#include <gtest/gtest.h>

#include <memory>

#include "ServicesFixture.h"
#include "services/AchievementsService.h"

namespace {

using servicestest::ServicesFixture;

class AchievementsServiceTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // The stars and a building level the backend holds, so it grants the levels the counters signal.
    BeforeStart([](BackendRules& rules, const std::string&) {
      ASSERT_TRUE(rules.OperatorSetStars(servicestest::DeviceId, 130).Ok());
      ASSERT_TRUE(rules.OperatorGrantItem(servicestest::DeviceId, "upgrade_HOTEL_1").Ok());
    });
    StartAndLogIn();
    achievements = std::make_unique<AchievementsService>(*bus, *backend, *catalog, *inventory, runner);
  }
  void TearDown() override { achievements.reset(); }

  int LevelOf(const char* id) { return achievements->GetAchievementLevel(id); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
  template <class S>
  void Signal(int value) {
    bus->Fire(S(value));
    Frames(10);
  }

  std::unique_ptr<AchievementsService> achievements;
};

TEST_F(AchievementsServiceTest, TheListIsTheCatalogueItemsTaggedAchievement) {
  ASSERT_EQ(achievements->GetAchievements().size(), 3u);
  EXPECT_EQ(achievements->GetAchievements()[0].ItemId, "achievement_star");
  EXPECT_NE(achievements->GetAchievementReward("achievement_star", 1), nullptr);
  EXPECT_EQ(achievements->GetAchievementReward("achievement_star", 6), nullptr);
}

// Star thresholds in the seed catalogue: 9, 30, 60, 120, 180.
TEST_F(AchievementsServiceTest, OneLevelPerSignalAndNoneInsideTheWindowOfTheLastGrant) {
  using Stars = AchievementSignals::TotalStarsChangedSignal;
  Signal<Stars>(8);
  EXPECT_EQ(LevelOf("achievement_star"), 0);
  EXPECT_TRUE(achievements->IsAchievementRewardClaimed("achievement_star", 1)) << "a level not reached";

  Signal<Stars>(12);
  EXPECT_EQ(LevelOf("achievement_star"), 1);
  EXPECT_FALSE(achievements->IsAchievementRewardClaimed("achievement_star", 1));
  EXPECT_TRUE(achievements->Busy());

  // Inside the window: dropped, also for another counter.
  Signal<Stars>(130);
  Signal<AchievementSignals::BuildingUpgradedSignal>(1);
  EXPECT_EQ(LevelOf("achievement_star"), 1);
  EXPECT_EQ(LevelOf("achievement_upgrade"), 0);

  Seconds(3.0);
  EXPECT_FALSE(achievements->Busy());
  Signal<Stars>(130);
  EXPECT_EQ(LevelOf("achievement_star"), 2) << "a counter past several thresholds gains one level a signal";
  Seconds(3.0);
  Signal<Stars>(130);
  EXPECT_EQ(LevelOf("achievement_star"), 3);
  Seconds(3.0);
  Signal<AchievementSignals::BuildingUpgradedSignal>(1);
  EXPECT_EQ(LevelOf("achievement_upgrade"), 1);
}

TEST_F(AchievementsServiceTest, TheLastLevelGainsNothingMore) {
  using Items = AchievementSignals::ItemsConsumedSignal;
  for (int level = 1; level <= 5; ++level) {
    Signal<Items>(1000);
    Seconds(3.0);
    EXPECT_EQ(LevelOf("achievement_item"), level);
  }
  Signal<Items>(100000);
  EXPECT_EQ(LevelOf("achievement_item"), 5);
  EXPECT_FALSE(achievements->Busy());
}

TEST_F(AchievementsServiceTest, AClaimOpensTheRewardOnceAndPaysItsCoins) {
  Signal<AchievementSignals::TotalStarsChangedSignal>(9);
  const int coins = inventory->GetCurrencyValue(CurrencyType::AirCoin);
  int called = 0;
  achievements->ClaimAchievementReward("achievement_star", 1, [&] { ++called; });
  achievements->ClaimAchievementReward("achievement_star", 2, [&] { ++called; });  // not owned: nothing
  Frames(10);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(achievements->IsAchievementRewardClaimed("achievement_star", 1));
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 500);
}

}  // namespace
