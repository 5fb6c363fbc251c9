#include "ServicesFixture.h"

namespace {

class PlayerDataServiceTest : public servicestest::ServicesFixture {};

TEST_F(PlayerDataServiceTest, LoadsTitleDataProfileAndProgressAfterTheLogin) {
  BeforeStart([](BackendRules& rules, const std::string& ticket) {
    ASSERT_TRUE(rules.UpdateUserTitleDisplayName(ticket, {"Captain"}).Ok());
    ASSERT_TRUE(
        rules.UpdateUserData(ticket, {{{"level_group_0", "{\"array\":[3,3,1]}"}, {"tutorial_progress", "10"}}}).Ok());
  });
  engine::CapturingLogSink log;
  auto& updates = Record<BackendSignals::PlayerDataUpdateResult>();
  StartAndLogIn();
  EXPECT_EQ(playerData->DisplayName(), "Captain");
  EXPECT_FALSE(playerData->PlayerId().empty());
  EXPECT_EQ(playerData->PlayerAvatar(), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Username: Captain"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "PlayerId: " + playerData->PlayerId()));
  EXPECT_EQ(playerData->EnergyRechargeInterval(), 30);
  ASSERT_TRUE(playerData->ActiveVoucher().has_value());
  EXPECT_EQ(playerData->ActiveVoucher()->code, "WELCOMEABOARD");
  EXPECT_EQ(playerData->TerminalDropItems().size(), 8u);
  EXPECT_EQ(playerData->CoffeShopRewards(), (std::vector<int>{150, 250, 400, 600}));

  const PlayerData* data = playerData->PlayerData();
  EXPECT_EQ(data->LevelStars, (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(data->TutorialProgress, 10);
  EXPECT_EQ(data->ClaimedLevelRewards.size(), 30u);  // padded to the catalogue's account levels
  ASSERT_FALSE(updates.empty());
  EXPECT_TRUE(updates.front().Update);
}

TEST_F(PlayerDataServiceTest, LevelsAreLockedByTheTowerAndByProgress) {
  StartAndLogIn();
  PlayerData* data = playerData->PlayerData();
  data->LevelStars.assign(21, 1);
  EXPECT_EQ(playerData->MaxLevels(), 20);
  EXPECT_FALSE(playerData->IsLevelLocked(19));
  EXPECT_TRUE(playerData->IsLevelLocked(20));
  data->AirportProgress.tower = 1;
  EXPECT_EQ(playerData->MaxLevels(), 40);
  EXPECT_FALSE(playerData->IsLevelLocked(20));
  EXPECT_TRUE(playerData->IsLevelLocked(21));  // not reached yet
}

TEST_F(PlayerDataServiceTest, AnUploadSendsTheWholeRecordAndAConsumableAppliedCountsAndUploads) {
  StartAndLogIn();
  engine::CapturingLogSink log;
  auto& consumed = Record<AchievementSignals::ItemsConsumedSignal>();
  auto& stars = Record<AchievementSignals::TotalStarsChangedSignal>();
  playerData->PlayerData()->LevelStars = {3, 2};
  bus->Fire(CoreGameSignals::ConsumableItemApplied(ConsumableType::GLUE, nullptr));
  Frames(2);
  ASSERT_EQ(consumed.size(), 1u);
  EXPECT_EQ(consumed[0].NewAmmount, 1);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].NewAmmount, 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Player Data succesfuly uploaded"));

  // The next run reads what was uploaded.
  BackendError uploadError;
  playerData->UpdateAvatar("avatar1", {}, [&](const BackendError& e) { uploadError = e; });
  Frames(2);
  EXPECT_EQ(playerData->PlayerAvatar(), "avatar1");
  StartAndLogIn();
  EXPECT_EQ(playerData->PlayerData()->LevelStars, (std::vector<int>{3, 2}));
  EXPECT_EQ(playerData->PlayerData()->ItemsConsumed, 1);
  EXPECT_EQ(playerData->PlayerAvatar(), "avatar1");
}

TEST_F(PlayerDataServiceTest, AFailedUploadGoesToTheCallersErrorCallbackOrThePopUp) {
  StartAndLogIn();
  auto& noConnection = Record<UISignals::ShowNoConnectionSignal>();
  backend->SetOffline(true);
  std::vector<int> codes;
  playerData->UploadPlayerData([&](const BackendError& e) { codes.push_back(e.ErrorCode); });
  Frames(1);
  EXPECT_EQ(codes.size(), 1u);
  EXPECT_TRUE(noConnection.empty());
  playerData->UploadPlayerData({});
  Frames(1);
  ASSERT_EQ(noConnection.size(), 1u);
  EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::PROFILE);
}

TEST_F(PlayerDataServiceTest, UpgradingABuildingBuysItsNextUpgradeAtTheCataloguePrice) {
  BeforeStart([](BackendRules& rules, const std::string&) {
    ASSERT_TRUE(rules.OperatorGrantCurrency(servicestest::DeviceId, "AC", 5000).Ok());
  });
  StartAndLogIn();
  Frames(2);
  auto& notifications = Record<MetaGameSignals::ScheduleNotificationSignal>();
  auto& upgraded = Record<AchievementSignals::BuildingUpgradedSignal>();
  int callbacks = 0;
  playerData->UpgradeBuilding(AirportBuilding::COFFE_SHOP, false, [&] { ++callbacks; });
  Frames(3);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(playerData->PlayerData()->AirportProgress.coffeShop, 1);
  ASSERT_EQ(upgraded.size(), 1u);
  EXPECT_EQ(upgraded[0].NewAmmount, 1);
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].Body, "notification_coffeshop_body");
  EXPECT_EQ(playerData->PlayerData()->CoffeShopTimer, clock.NowTicks() + 20 * engine::TicksPerHour);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), 1000 + 5000 - 1500);

  // Not enough gems: the purchase is refused and the level stays.
  playerData->UpgradeBuilding(AirportBuilding::COFFE_SHOP, true, [&] { ++callbacks; });
  Frames(3);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(playerData->PlayerData()->AirportProgress.coffeShop, 1);
}

}  // namespace
