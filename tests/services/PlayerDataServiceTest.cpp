#include "ServicesFixture.h"

namespace {

class PlayerDataServiceTest : public servicestest::ServicesFixture {};

TEST_F(PlayerDataServiceTest, LoadsTitleDataProfileAndProgressAfterTheLogin) {
  BeforeStart([](BackendRules& rules, const std::string& ticket) {
    ASSERT_TRUE(rules.UpdateUserTitleDisplayName(ticket, {"Captain"}).Ok());
    // The stars are the backend's own: only the operator (or a replayed run) writes them.
    ASSERT_TRUE(rules.OperatorSetUserData(servicestest::DeviceId, "level_group_0", "{\"array\":[3,3,1]}").Ok());
    ASSERT_TRUE(rules.UpdateUserData(ticket, {{{"tutorial_progress", "10"}}}).Ok());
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
  // The stars are the backend's (written from replayed runs): the upload reached level 2, with no stars.
  EXPECT_EQ(playerData->PlayerData()->LevelStars, (std::vector<int>{0, 0}));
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

// The timed buildings read their level's entry of the title data's tables,
// the last one beyond them; the coffee shop's timer is 20 hours whatever
// its level, the terminal's its level's hours.
TEST_F(PlayerDataServiceTest, TheTimedBuildingsTakeTheirLevelsEntryOfTheTitleDataTables) {
  const auto file = contentDirectory / "title_data.json";
  nlohmann::json title = nlohmann::json::parse(std::ifstream(file));
  title["coffee_shop_rewards"] = {{"array", {100, 150, 200}}};
  title["terminal_timer_wait_hours"] = {{"array", {12, 10, 8, 6}}};
  std::ofstream(file) << title.dump();
  StartAndLogIn();
  struct Case {
    int level, coins, terminalHours;
  };
  const Case cases[] = {{1, 100, 12}, {2, 150, 10}, {3, 200, 8}, {4, 200, 6}, {6, 200, 6}};
  auto& progress = playerData->PlayerData()->AirportProgress;
  for (const Case& c : cases) {
    progress.coffeShop = c.level;
    progress.terminal = c.level;
    EXPECT_EQ(playerData->GetCoffeShopRewardAmmount(), c.coins) << "level " << c.level;
    playerData->SetNextTerminalTimer(false);
    playerData->SetNextCoffeShopTimer(false);
    EXPECT_EQ(playerData->PlayerData()->TerminalTimer, clock.NowTicks() + c.terminalHours * engine::TicksPerHour)
        << "level " << c.level;
    EXPECT_EQ(playerData->PlayerData()->CoffeShopTimer, clock.NowTicks() + 20 * engine::TicksPerHour);
  }
}

// The catalogue's answer fails, so it arrives only when asked for again; the
// boot waits for the player data alone.
TEST_F(PlayerDataServiceTest, ThePlayerDataIsPublishedWithoutWaitingForTheCatalogue) {
  // The catalogue's is the first call after the login. The backend takes the
  // offline setting when a call is made, so the connection drops just before
  // the catalogue's handler and comes back just after it: only its call is
  // made offline.
  auto setOffline = [this](bool offline) {
    return [this, offline](const BackendSignals::PlayerAuthenticated&) { backend->SetOffline(offline); };
  };
  bus->Subscribe<BackendSignals::PlayerAuthenticated>(this, 100, setOffline(true));
  StartServices(false, [&] { bus->Subscribe<BackendSignals::PlayerAuthenticated>(this, 101, setOffline(false)); });
  auto& updates = Record<BackendSignals::PlayerDataUpdateResult>();
  auto& noConnection = Record<UISignals::ShowNoConnectionSignal>();
  authentication->Authenticate({});
  Frames(10);
  ASSERT_EQ(noConnection.size(), 1u);
  EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::CATALOG);
  EXPECT_TRUE(catalog->CatalogItems().empty());

  ASSERT_FALSE(updates.empty());
  EXPECT_TRUE(updates.front().Update);
  EXPECT_EQ(&updates.front().PlayerData, playerData->PlayerData());
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 5);  // the inventory started on it

  // The late catalogue still sizes the claimed rewards.
  EXPECT_TRUE(playerData->PlayerData()->ClaimedLevelRewards.empty());
  catalog->LoadCatalogItems();
  Frames(2);
  EXPECT_EQ(playerData->PlayerData()->ClaimedLevelRewards.size(), 30u);
}

TEST_F(PlayerDataServiceTest, AScreenThatClearsTheUnlockFlagsClearsThemForGood) {
  StartAndLogIn();
  PlayerData* live = playerData->PlayerData();
  std::vector<bool> unlockShown;
  bus->Subscribe<BackendSignals::PlayerDataUpdateResult>(
      this, 100, [&](const BackendSignals::PlayerDataUpdateResult& s) {
        // As the map screen does once it has played the unlock animation.
        unlockShown.push_back(s.PlayerData.LevelUnlocked || s.PlayerData.NewUnlocks);
        s.PlayerData.LevelUnlocked = false;
        s.PlayerData.NewUnlocks = false;
      });
  live->UpdateLevelStars(0, 2);
  live->UpdateLevelStars(1, 0);
  live->NewUnlocks = true;
  ASSERT_TRUE(live->LevelUnlocked);
  ASSERT_FALSE(live->HasLevelUp);  // else every upload would mark the new unlocks again
  playerData->UploadPlayerData({});
  playerData->UploadPlayerData({});
  Frames(2);
  EXPECT_EQ(unlockShown, (std::vector<bool>{true, false}));
  EXPECT_FALSE(live->LevelUnlocked);
  EXPECT_FALSE(live->NewUnlocks);

  // Loading again refills the same record, so what a screen holds stays live.
  playerData->LoadPlayerData();
  Frames(3);
  EXPECT_EQ(playerData->PlayerData(), live);
  EXPECT_EQ(live->LevelStars, (std::vector<int>{0, 0}));  // the levels reached, with the backend's stars
  bus->TryUnsubscribe<BackendSignals::PlayerDataUpdateResult>(this, 100);
}

TEST_F(PlayerDataServiceTest, EveryFailedCallIsLoggedOnceWithItsCode) {
  StartAndLogIn();
  Frames(3);
  auto ignore = [](const BackendError&) {};
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const std::vector<Case> cases = {
      {"avatar, with an error callback", [&] { playerData->UpdateAvatar("avatar2", {}, ignore); }},
      {"avatar, without", [&] { playerData->UpdateAvatar("avatar2", {}, {}); }},
      {"upload, with an error callback", [&] { playerData->UploadPlayerData(ignore); }},
      {"upload, without", [&] { playerData->UploadPlayerData({}); }},
      {"display name", [&] { playerData->UpdateDisplayName("Captain", {}, ignore); }},
  };
  backend->SetOffline(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::CapturingLogSink log;
    c.call();
    Frames(2);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(error 2)"), std::string::npos) << errors[0];
  }
  backend->SetOffline(false);
}

}  // namespace
