#include "ServicesFixture.h"

namespace {

class InventoryServiceTest : public servicestest::ServicesFixture {
 protected:
  int Stored(const std::string& currency) {
    int value = -1;
    BeforeStart([&](BackendRules& rules, const std::string& ticket) {
      value = rules.GetUserInventory(ticket, {}).Value->VirtualCurrency.at(currency);
    });
    return value;
  }
};

TEST_F(InventoryServiceTest, EnergyDueWhileTheGameWasClosedIsAddedAtStart) {
  // Energy 2 of 5, interval 30 minutes, next unit was due 75 minutes ago.
  BeforeStart([&](BackendRules& rules, const std::string& ticket) {
    ASSERT_TRUE(rules.SubtractUserVirtualCurrency(ticket, {"EN", 3}).Ok());
    const auto timer = clock.NowTicks() - 75 * engine::TicksPerMinute;
    ASSERT_TRUE(rules.UpdateUserData(ticket, {{{"energy_timer", std::to_string(timer)}}}).Ok());
  });
  engine::CapturingLogSink log;
  StartAndLogIn();
  Frames(5);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 4);
  EXPECT_EQ(playerData->PlayerData()->EnergyTimer, clock.NowTicks() + 15 * engine::TicksPerMinute);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Energy Added 2"));

  // The loop adds the next unit once that time has come, and one interval later the next.
  clock.Advance(15 * engine::TicksPerMinute + engine::TicksPerSecond);
  Frames(40);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 5);
  EXPECT_EQ(Stored("EN"), 5);
}

TEST_F(InventoryServiceTest, EnergyAboveTheMaximumGetsNothingAndTheTimerKeepsMoving) {
  BeforeStart([&](BackendRules& rules, const std::string& ticket) {
    ASSERT_TRUE(rules.AddUserVirtualCurrency(ticket, {"EN", 2}).Ok());
    const auto timer = clock.NowTicks() - 300 * engine::TicksPerMinute;
    ASSERT_TRUE(rules.UpdateUserData(ticket, {{{"energy_timer", std::to_string(timer)}}}).Ok());
  });
  StartAndLogIn();
  Frames(5);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 7);
  clock.Advance(10 * engine::TicksPerMinute);
  Frames(35);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 7);
  EXPECT_EQ(playerData->PlayerData()->EnergyTimer, clock.NowTicks() + 30 * engine::TicksPerMinute);
}

TEST_F(InventoryServiceTest, ANewPlayerGetsATimerOneIntervalAhead) {
  StartAndLogIn();
  Frames(3);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 5);
  EXPECT_EQ(inventory->GetMaxEnergy(), 5);
  EXPECT_EQ(playerData->PlayerData()->EnergyTimer, clock.NowTicks() + 30 * engine::TicksPerMinute);
}

TEST_F(InventoryServiceTest, ItemsNeverOwnedHaveNoUsesAndConsumingThemSendsNothing) {
  StartAndLogIn();
  EXPECT_EQ(inventory->GetItemRemainingUses("4"), 0);
  bool called = false;
  inventory->ConsumeItem("4", [&] { called = true; });
  inventory->UnlockContainerItem("account_level1", [&] { called = true; });
  Frames(5);
  EXPECT_FALSE(called);
}

TEST_F(InventoryServiceTest, SpendingAndAdvertEnergyGoThroughTheBackend) {
  StartAndLogIn();
  Frames(3);
  bus->Fire(MetaGameSignals::ConsumeEnergy{});
  Frames(1);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 4);
  inventory->IncreaseEnergyWithAd();
  Frames(3);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 5);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::EnergyAds), 4);
  EXPECT_EQ(Stored("EA"), 4);
}

// The advert's energy is the backend's to give: it counts the rewards of
// each UTC day, and a claim beyond the limit gets the player a message and
// no energy, until the next day.
TEST_F(InventoryServiceTest, AdvertEnergyStopsAtTheBackendsDailyLimitUntilTheNextUtcDay) {
  SetTitleData("advert_rewards_daily_limit", "2");  // below the 5 advert views, so the limit is what refuses
  StartAndLogIn();
  Frames(3);
  auto& shown = Record<UISignals::ShowNoConnectionSignal>();
  struct Claim {
    const char* when;
    engine::UtcTicks advance;  // before the claim
    bool granted;
    int energy;     // after the claim, in the service and stored
    int energyAds;  // the same
  };
  // 2024-05-10 08:00 UTC; the next UTC day begins 16 hours later.
  const Claim claims[] = {
      {"first of the day", 0, true, 6, 4},
      {"second of the day", 0, true, 7, 3},
      {"one beyond the limit", 0, false, 7, 3},
      {"still the same day", 15 * engine::TicksPerHour, false, 7, 3},
      {"the next day", engine::TicksPerHour, true, 8, 4},  // the views were topped up to 5 first
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.when);
    clock.Advance(c.advance);
    shown.clear();
    inventory->IncreaseEnergyWithAd();
    Frames(2);
    EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), c.energy);
    EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::EnergyAds), c.energyAds);
    EXPECT_EQ(Stored("EN"), c.energy);
    EXPECT_EQ(Stored("EA"), c.energyAds);
    if (c.granted) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Error, ConnectionErrorType::AD);
    EXPECT_EQ(shown[0].BackendError.Code(), BackendErrorCode::AdvertLimitReached);
    // The player reads the text, not the term key or the backend's wording.
    EXPECT_EQ(shown[0].BackendError.ErrorMessage, localization.Translate("advert_limit_reached"));
    EXPECT_NE(shown[0].BackendError.ErrorMessage, "advert_limit_reached");
  }
}

TEST_F(InventoryServiceTest, ADoubledAccountLevelRewardGrantsTwiceAndMarksOnce) {
  BeforeStart([](BackendRules& rules, const std::string&) {
    ASSERT_TRUE(rules.OperatorSetStars(servicestest::DeviceId, 3).Ok());  // account level 1 on the backend
  });
  StartAndLogIn();
  Frames(3);
  const int coins = inventory->GetCurrencyValue(CurrencyType::AirCoin);
  int callbacks = 0;
  inventory->ClaimAccountLevelReward(1, true, [&] { ++callbacks; });
  Frames(10);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(playerData->PlayerData()->ClaimedLevelRewards[0]);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), coins + 2 * 400);  // account_level1 holds 400 AC
  EXPECT_EQ(inventory->GetItemRemainingUses("account_level1"), 0);

  StartAndLogIn();  // the mark was uploaded
  EXPECT_TRUE(playerData->PlayerData()->ClaimedLevelRewards[0]);
  EXPECT_FALSE(playerData->PlayerData()->ClaimedLevelRewards[1]);
}

TEST_F(InventoryServiceTest, AFailedClaimReportsInventoryAndMarksNothing) {
  StartAndLogIn();
  auto& noConnection = Record<UISignals::ShowNoConnectionSignal>();
  bool called = false;
  inventory->ClaimAccountLevelReward(99, false, [&] { called = true; });  // no such reward
  Frames(3);
  EXPECT_FALSE(called);
  ASSERT_EQ(noConnection.size(), 1u);
  EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::INVENTORY);
}

TEST_F(InventoryServiceTest, VouchersAndCouponsAnswerWithTheirMessages) {
  StartAndLogIn();
  std::vector<std::string> answers;
  auto ok = [&](const std::string& m) { answers.push_back("ok " + m); };
  auto error = [&](const std::string& m) { answers.push_back("error " + m); };
  inventory->RedeemVoucher("WELCOMEABOARD", ok, error);
  Frames(4);
  inventory->RedeemVoucher("WELCOMEABOARD", ok, error);  // answered without a backend call
  inventory->RedeemVoucher("welcomeaboard", ok, error);  // other letter case: a coupon, and unknown
  Frames(2);
  inventory->RedeemVoucher("FIRSTFLIGHT", ok, error);
  Frames(2);
  inventory->RedeemVoucher("FIRSTFLIGHT", ok, error);
  Frames(2);
  // The player reads the texts, not the term keys.
  EXPECT_EQ(answers, (std::vector<std::string>{"ok Voucher redeemed!", "error This voucher has already been redeemed.",
                                               "error This voucher code does not exist.", "ok Voucher redeemed!",
                                               "error This voucher has already been redeemed."}));
  EXPECT_EQ(playerData->PlayerData()->UsedVouchers, std::vector<std::string>{"WELCOMEABOARD"});
  EXPECT_EQ(inventory->GetItemRemainingUses("1"), 1);  // the voucher's bundle
  Frames(160);                                         // the coupon's inventory reload comes five seconds later
  EXPECT_EQ(inventory->GetItemRemainingUses("0"), 1);
}

TEST_F(InventoryServiceTest, TheTerminalDropDrawsFromTheInjectedRandomSource) {
  // A terminal on the backend whose drops come every hour.
  {
    const auto file = contentDirectory / "title_data.json";
    nlohmann::json title = nlohmann::json::parse(std::ifstream(file));
    title["terminal_timer_wait_hours"] = {{"array", {1}}};
    std::ofstream(file) << title.dump();
  }
  BeforeStart([](BackendRules& rules, const std::string&) {
    ASSERT_TRUE(rules.OperatorGrantItem(servicestest::DeviceId, "upgrade_TERMINAL_1").Ok());
  });
  StartAndLogIn();
  Frames(3);
  std::vector<std::string> dropped;
  engine::Random expected = random;  // the same state: the draws the service must make
  for (int i = 0; i < 3; ++i) {
    inventory->GrantRandomItem([&](const CatalogItem& item) { dropped.push_back(item.ItemId); });
    Frames(2);
    clock.Advance(engine::TicksPerHour);
  }
  // The backend picks each by the service's roll from its own title data.
  const auto drops = BackendContent::LoadFromDirectory(contentDirectory).TerminalDrops();
  std::vector<std::string> wanted;
  for (int i = 0; i < 3; ++i) wanted.push_back(PickTerminalDrop(drops, expected.RangeInt(0, TerminalDropScale)));
  EXPECT_EQ(dropped, wanted);
  // One draw per drop, taken from the shared source and from nowhere else.
  EXPECT_EQ(random.RangeInt(0, 1 << 30), expected.RangeInt(0, 1 << 30));
  // The drops were granted by the backend.
  Frames(2);
  bus->Fire(BackendSignals::InventoryUpdateRequest{});
  Frames(2);
  for (const auto& id : wanted) EXPECT_GE(inventory->GetItemRemainingUses(id), 1) << id;
}

// The first inventory answer fails (the connection drops just then); the
// refill must still run for the rest of the session.
TEST_F(InventoryServiceTest, EnergyKeepsRefillingAfterTheFirstInventoryLoadFailed) {
  // Energy 2 of 5, the next unit was due 75 minutes ago: two units are due at start.
  BeforeStart([&](BackendRules& rules, const std::string& ticket) {
    ASSERT_TRUE(rules.SubtractUserVirtualCurrency(ticket, {"EN", 3}).Ok());
    const auto timer = clock.NowTicks() - 75 * engine::TicksPerMinute;
    ASSERT_TRUE(rules.UpdateUserData(ticket, {{{"energy_timer", std::to_string(timer)}}}).Ok());
  });
  // The inventory is asked for when the player data arrives. The backend
  // takes the offline setting when a call is made, so the connection drops
  // in a handler subscribed before the services: it runs before the
  // inventory's and the inventory's call is the first made offline.
  bus->Subscribe<BackendSignals::PlayerDataUpdateResult>(
      this, 100, [this](const BackendSignals::PlayerDataUpdateResult&) { backend->SetOffline(true); });
  StartServices();
  auto& noConnection = Record<UISignals::ShowNoConnectionSignal>();
  authentication->Authenticate({});
  for (int frame = 0; frame < 10 && noConnection.empty(); ++frame) Frames(1);
  ASSERT_EQ(noConnection.size(), 1u);
  EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::INVENTORY);
  bus->TryUnsubscribe<BackendSignals::PlayerDataUpdateResult>(this, 100);
  backend->SetOffline(false);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 0);  // not known yet

  // A second minute with an unknown balance adds nothing.
  clock.Advance(engine::TicksPerMinute);
  Frames(40);
  EXPECT_EQ(Stored("EN"), 2);

  // The next load that succeeds brings the units due from the closed time...
  bus->Fire(BackendSignals::InventoryUpdateRequest{});
  Frames(3);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 4);
  EXPECT_EQ(playerData->PlayerData()->EnergyTimer, clock.NowTicks() + 14 * engine::TicksPerMinute);

  // ...and the loop adds the next one once its time has come.
  clock.Advance(14 * engine::TicksPerMinute + engine::TicksPerSecond);
  Frames(40);
  EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Energy), 5);
  EXPECT_EQ(Stored("EN"), 5);
}

TEST_F(InventoryServiceTest, EveryFailedCallIsLoggedOnceWithItsCode) {
  StartAndLogIn();
  Frames(3);
  struct Case {
    const char* name;
    bool offline;
    std::function<void()> call;
    int code;
  };
  const std::vector<Case> cases = {
      {"unknown coupon", false, [&] { inventory->RedeemVoucher("NO-SUCH-COUPON", {}, {}); }, 1016},
      {"coupon offline", true, [&] { inventory->RedeemVoucher("FIRSTFLIGHT", {}, [](const std::string&) {}); }, 2},
      {"inventory offline", true, [&] { inventory->LoadInventory({}); }, 2},
      {"claim of no reward", false, [&] { inventory->ClaimPuzzleLevelReward(999, false, {}); }, 1106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->SetOffline(c.offline);
    engine::CapturingLogSink log;
    c.call();
    Frames(3);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(error " + std::to_string(c.code) + ")"), std::string::npos) << errors[0];
  }
  backend->SetOffline(false);
}

}  // namespace
