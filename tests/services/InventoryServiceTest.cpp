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

TEST_F(InventoryServiceTest, ADoubledAccountLevelRewardGrantsTwiceAndMarksOnce) {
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
  EXPECT_EQ(answers, (std::vector<std::string>{"ok redeem_voucher_success", "error redeem_voucher_redeemed",
                                               "error redeem_voucher_invalid", "ok redeem_voucher_success",
                                               "error redeem_voucher_redeemed"}));
  EXPECT_EQ(playerData->PlayerData()->UsedVouchers, std::vector<std::string>{"WELCOMEABOARD"});
  EXPECT_EQ(inventory->GetItemRemainingUses("1"), 1);  // the voucher's bundle
  Frames(160);                                         // the coupon's inventory reload comes five seconds later
  EXPECT_EQ(inventory->GetItemRemainingUses("0"), 1);
}

TEST_F(InventoryServiceTest, TheTerminalDropFollowsTheWeights) {
  StartServices();
  struct Case {
    int roll;
    std::string expected;
  };
  // Seed weights: "0" 2500, "1" 4200, "2" 5800, "5" 7200, "4" 8300, "7" 9100, "6" 9700, "3" 10000.
  for (const Case& c : {Case{0, "0"}, Case{2500, "0"}, Case{2501, "1"}, Case{9100, "7"}, Case{9999, "3"}}) {
    SCOPED_TRACE(c.roll);
    StopServices();
    backend =
        std::make_unique<EmbeddedBackend>(loop, clock,
                                          EmbeddedBackendSettings{directory.Path() / "backend.sqlite", contentDirectory,
                                                                  servicestest::ReceiptKeyText, false});
    authentication = std::make_unique<AuthenticationService>(*bus, *backend, servicestest::DeviceId);
    catalog = std::make_unique<CatalogService>(*bus, *backend, *authentication);
    playerData = std::make_unique<PlayerDataService>(*bus, *backend, *authentication, *catalog, preferences, clock);
    inventory = std::make_unique<InventoryService>(*bus, *backend, *catalog, *playerData, runner, clock,
                                                   InventoryService::Translate{}, [&](int, int) { return c.roll; });
    authentication->Authenticate({});
    Frames(8);
    std::string dropped;
    inventory->GrantRandomItem([&](const CatalogItem& item) { dropped = item.ItemId; });
    Frames(2);
    EXPECT_EQ(dropped, c.expected);
  }
}

}  // namespace
