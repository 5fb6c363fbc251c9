// The airport's claim buttons and upgrade pop-up on the real templates and
// the embedded backend: a claim pays once and only when its timer has run
// out, the pop-up's prices and buttons follow the building, the balances and
// the account level, and an upgrade raises the building on the backend.
#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "backend/EmbeddedBackend.h"
#include "backend/IBackendClient.h"
#include "engine/Engine.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "ui/airport/AirportBuildingView.h"
#include "ui/airport/AirportUIPresenter.h"
#include "ui/airport/AirportUpgradeInfoPopUpUIPresenter.h"
#include "ui/airport/AirportUpgradePopUIPresenter.h"
#include "ui/airport/TimerButton.h"

namespace {

// Timers are stored as clock ticks, so the waits below are written in the same unit.
constexpr engine::UtcTicks Hour = engine::TicksPerHour;

// The tests write levels and timers straight into the player data the game holds, before the
// pop-up opens. Where a claim has to be paid, the backend needs the matching upgrade too, which
// GrantOnBackend supplies.
class AirportTest : public uitest::DialogFixture {
 protected:
  AirportTest() { Load({AssetCatalogue::UI::AirportUpgradePopUp, AssetCatalogue::UI::AirportUpgradeDetailPopUp}); }

  PlayerData& Player() { return *Resolve<IPlayerDataService>().PlayerData(); }
  int Coins() { return Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::AirCoin); }
  engine::UtcTicks Now() { return Engine().Clock().NowTicks(); }
  // Moves the game clock at once, backwards for a negative delta, but runs no frames. Buttons and
  // marks catch up as time passes, so the tests let a little over a second go by before they read
  // them.
  void MoveClock(engine::UtcTicks delta) { Engine().Clock().Jump(delta); }

  AirportUpgradePopUIPresenter& Open(const std::string& building) {
    Bus().Fire(UISignals::ShowAirportUpgradePopUp(building));
    auto* popUp = Front<AirportUpgradePopUIPresenter>();
    EXPECT_NE(popUp, nullptr);
    Seconds(1.6);
    return *popUp;
  }
  // A coffee shop at level 1 (its upgrade bought on the backend) whose coins were due an hour ago.
  TimerButton& DueCoffeeShop() {
    // The backend's copy and the local level must agree for the claim to be paid. The timer is set
    // before Open, so the pop-up comes up with the claim already due.
    GrantOnBackend("upgrade_COFFE_SHOP_1");
    Player().AirportProgress.coffeShop = 1;
    Player().CoffeShopTimer = Now() - Hour;
    auto& popUp = Open("coffeeShop");
    EXPECT_TRUE(popUp.CoffeeShopButton()->Object().ActiveInHierarchy());
    return *popUp.CoffeeShopButton();
  }
};

// The hours are padded to three digits but not cut, so 1234 hours keep all four. Time already past
// shows as zero, and a fraction of a second is dropped: 59.5 seconds show as 59.
TEST(TimerButtonLabel, ShowsHoursWithThreeDigitsMinutesAndSeconds) {
  struct Case {
    engine::UtcTicks left;
    const char* shown;
  };
  const Case cases[] = {{19 * Hour + 5 * engine::TicksPerMinute + 9 * engine::TicksPerSecond, "019:05:09"},
                        {0, "000:00:00"},
                        {-Hour, "000:00:00"},
                        {1234 * Hour + 59 * engine::TicksPerSecond + engine::TicksPerSecond / 2, "1234:00:59"}};
  for (const Case& c : cases) EXPECT_EQ(TimerButton::FormatTimeLeft(c.left), c.shown) << c.left;
}

TEST_F(AirportTest, ADueCoffeeShopPaysOnceWithinItsRangeAndRestartsItsTimer) {
  LogIn();
  const int before = Coins();
  TimerButton& button = DueCoffeeShop();
  EXPECT_TRUE(button.GetButton()->IsUsable());
  EXPECT_EQ(button.Label()->GetText(), "Claim");
  // Listens before the first claim, so that a notification from either claim is recorded.
  std::vector<engine::UtcTicks> scheduled;
  Bus().Subscribe<MetaGameSignals::ScheduleNotificationSignal>(
      this, 50, [&](const auto& s) { scheduled.push_back(engine::ToUtcTicks(s.DateTime)); });

  // Twice in one frame: the second finds the timer restarted.
  button.Claim();
  button.Claim();
  Seconds(1.0);
  const int paid = Coins() - before;
  const int base = Resolve<IPlayerDataService>().GetCoffeShopRewardAmmount();
  EXPECT_GE(paid, base);
  // One payment lies from base up to, but not including, twice base. Two payments would come to at
  // least twice base, so this bound also shows that the second claim paid nothing.
  EXPECT_LT(paid, 2 * base);
  // One claim, one notification, set for the very tick at which the restarted timer runs out.
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(Player().CoffeShopTimer, scheduled[0]);
  EXPECT_GT(Player().CoffeShopTimer, Now() + 19 * Hour);
  EXPECT_FALSE(button.GetButton()->IsUsable());
  // More than 19 but less than 20 hours are left, so the label starts with the padded 19.
  EXPECT_EQ(button.Label()->GetText().substr(0, 4), "019:");
  EXPECT_NE(Scene().Find("AirportUpgradePopUp/Effects/RewardFlyUp"), nullptr) << "the coins fly up";
}

TEST_F(AirportTest, AClaimBeforeTheTimerRanOutPaysNothingAlsoWhenTheClockGoesBack) {
  LogIn();
  const int before = Coins();
  Player().AirportProgress.coffeShop = 1;
  Player().CoffeShopTimer = Now() + 2 * Hour;
  auto& button = *Open("coffeeShop").CoffeeShopButton();
  EXPECT_FALSE(button.GetButton()->IsUsable());
  button.Claim();
  // Thirty days back makes the stored moment lie further ahead, so the claim after it must be
  // refused like the one before.
  MoveClock(-30 * 24 * Hour);
  Seconds(1.2);
  button.Claim();
  Seconds(0.5);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(button.IsDue());
  EXPECT_FALSE(button.GetButton()->IsUsable());
  // Forward past the stored moment it is due again.
  MoveClock(30 * 24 * Hour + 2 * Hour);
  // The two jumps add up to 2 hours forward, exactly the wait stored at the start. The seconds
  // played since then carry the clock past it.
  Seconds(1.2);
  EXPECT_TRUE(button.GetButton()->IsUsable());
}

TEST_F(AirportTest, AClaimWhileTheBackendFailsPaysNothingAndTheClaimIsSpent) {
  LogIn();
  const int before = Coins();
  TimerButton& button = DueCoffeeShop();
  // The cast to a reference throws if the fixture ever runs on another client, which ends the test
  // here instead of letting it pass without going offline.
  auto& backend = dynamic_cast<EmbeddedBackend&>(Resolve<IBackendClient>());
  backend.SetOffline(true);
  button.Claim();
  Seconds(0.5);
  // Still offline. The first attempt has already restarted the timer, so this one finds nothing
  // due, and neither will be made good once the backend answers again.
  button.Claim();
  backend.SetOffline(false);
  Seconds(1.0);
  // Fetches the balance anew, so the comparison is with what the backend holds and not with a
  // value kept from before.
  Resolve<IInventoryService>().LoadInventory({});
  Seconds(0.5);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(button.IsDue());
}

TEST_F(AirportTest, ADueTerminalDropsOneItemFromTheTitleDataDrops) {
  LogIn();
  GrantOnBackend("upgrade_TERMINAL_1");
  Player().AirportProgress.terminal = 1;
  Player().TerminalTimer = Now() - Hour;
  auto& popUp = Open("terminal");
  ASSERT_TRUE(popUp.TerminalButton()->Object().ActiveInHierarchy());
  EXPECT_FALSE(popUp.CoffeeShopButton()->Object().ActiveInHierarchy());
  // Adds up uses rather than counting instances, so a drop that joins an existing stack is noticed
  // as well. Instances without a use count add 0.
  int owned = 0;
  for (const auto& instance : Resolve<IInventoryService>().Inventory()) owned += instance.RemainingUses.value_or(0);
  popUp.TerminalButton()->Claim();
  // A second drop would make the total owned + 2.
  popUp.TerminalButton()->Claim();
  Seconds(1.0);
  Resolve<IInventoryService>().LoadInventory({});
  Seconds(0.5);
  int now = 0;
  for (const auto& instance : Resolve<IInventoryService>().Inventory()) now += instance.RemainingUses.value_or(0);
  EXPECT_EQ(now, owned + 1);
  EXPECT_GT(Player().TerminalTimer, Now() + 11 * Hour);  // level 1 waits 12 hours
}

// One state of the pop-up. The level is the stored progress, which counts from 0: the label shows
// one more, and 4 is the last level, with "-" for both prices. The account level is accountStars /
// 3.
struct Shown {
  const char* building;
  int level;
  int accountStars;
  int coins;
  int gems;
  const char* coinCost;
  const char* gemCost;
  bool coinUsable;
  bool gemUsable;
  const char* name;
};

class UpgradePopUpShows : public AirportTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(UpgradePopUpShows, PricesAndButtonsFollowTheBuildingTheBalancesAndTheLevel) {
  const Shown shown = GetParam();
  LogIn();
  Player().LevelStars = {shown.accountStars};
  auto building = std::string(shown.building);
  auto& progress = Player().AirportProgress;
  // Only these three buildings take their level from the case. A case for another building needs
  // its own line here, or it would be shown at its stored level.
  if (building == "hotel") progress.hotel = shown.level;
  if (building == "tower") progress.tower = shown.level;
  if (building == "coffeeShop") progress.coffeShop = shown.level;
  // Sets the balances on the client alone, through the signal the game itself listens to; nothing
  // is bought here, so the backend need not know them.
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::AirCoin, shown.coins));
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Gem, shown.gems));
  auto& popUp = Open(building);
  EXPECT_EQ(popUp.NameLabel()->GetText(), shown.name);
  EXPECT_EQ(popUp.CoinCost()->GetText(), shown.coinCost);
  EXPECT_EQ(popUp.GemCost()->GetText(), shown.gemCost);
  EXPECT_EQ(popUp.CoinButton()->IsUsable(), shown.coinUsable);
  EXPECT_EQ(popUp.GemButton()->IsUsable(), shown.gemUsable);
  EXPECT_EQ(popUp.LeftLabel()->GetText(), "Lvl. " + std::to_string(shown.level + 1));
  // At progress 4 the left label reads "Lvl. 5", and the finished note replaces the next level and
  // the buy buttons.
  const bool finished = shown.level >= 4;
  EXPECT_EQ(popUp.RightLabel()->Object().ActiveInHierarchy(), !finished);
  EXPECT_EQ(popUp.Object().FindChild("Panel/Finished")->ActiveInHierarchy(), finished);
  EXPECT_EQ(popUp.Object().FindChild("Panel/Buttons")->ActiveInHierarchy(), !finished);
}

// Each case changes one reason for a button to be off. 14 gems are one short of 15, which leaves
// the coin button alone usable. The hotel's prices are covered, so only the account level of 1
// stands in the way. The tower has stars and money in plenty, so only its last level does.
INSTANTIATE_TEST_SUITE_P(Buildings, UpgradePopUpShows,
                         ::testing::Values(
                             // Account level 1 (3 stars) meets the coffee shop's first requirement.
                             Shown{"coffeeShop", 0, 3, 5000, 100, "1500", "15", true, true, "Coffee Shop"},
                             // Plenty of coins, too few gems: only the coin button.
                             Shown{"coffeeShop", 0, 3, 100000, 14, "1500", "15", true, false, "Coffee Shop"},
                             // The hotel's first upgrade needs account level 2.
                             Shown{"hotel", 0, 3, 100000, 1000, "1500", "15", false, false, "Hotel"},
                             // The last level: nothing more to buy.
                             Shown{"tower", 4, 90, 100000, 1000, "-", "-", false, false, "Tower"}),
                         [](const auto& info) {
                           // The index keeps names unique, as googletest requires: the two coffee
                           // shop cases at level 0 become coffeeShop0Case0 and coffeeShop0Case1.
                           return std::string(info.param.building) + std::to_string(info.param.level) + "Case" +
                                  std::to_string(info.index);
                         });

TEST_F(AirportTest, TheTogglesChooseTheBuildingAndTheHotelAndTowerShowWhatTheyGive) {
  LogIn();
  Player().AirportProgress.hotel = 2;
  Player().AirportProgress.tower = 1;
  auto& popUp = Open("hotel");
  EXPECT_EQ(popUp.Selected(), AirportBuilding::HOTEL);
  EXPECT_EQ(popUp.Object().FindChild("Panel/HotelInfo")->GetComponent<engine::Text>()->GetText(), "+ 2");
  EXPECT_FALSE(popUp.Object().FindChild("Panel/TowerInfo")->ActiveInHierarchy());
  // The pop-up was opened for the hotel, so the tower's figures can only appear through the
  // toggle.
  Tap(popUp.ToggleOf(AirportBuilding::TOWER)->Object());
  EXPECT_EQ(popUp.Selected(), AirportBuilding::TOWER);
  EXPECT_EQ(popUp.Object().FindChild("Panel/TowerInfo")->GetComponent<engine::Text>()->GetText(), "40");
  EXPECT_EQ(popUp.LeftLabel()->GetText(), "Lvl. 2");
  // Any other request only refreshes.
  popUp.Setup("runway");
  EXPECT_EQ(popUp.Selected(), AirportBuilding::TOWER);
}

TEST_F(AirportTest, AnUpgradeRaisesTheBuildingOnTheBackendAndStartsItsTimer) {
  LogIn();
  Player().LevelStars = {3};
  // Raises the balance to 2000 through the service, not just by a signal, because the purchase
  // below is really charged: 500 remain.
  Resolve<IInventoryService>().IncreaseAirCoins(1000, {});  // a fresh player has 1000, the upgrade costs 1500
  Seconds(0.3);
  const int before = Coins();
  auto& popUp = Open("coffeeShop");
  ASSERT_TRUE(popUp.CoinButton()->IsUsable());
  Tap(popUp.CoinButton()->Object());
  // Read before any frame runs: the tap itself has to block the other currency, or the same
  // upgrade could be bought twice.
  EXPECT_FALSE(popUp.GemButton()->IsUsable()) << "both wait for the answer";
  Seconds(3.0);
  EXPECT_EQ(Player().AirportProgress.coffeShop, 1);
  EXPECT_EQ(Coins(), before - 1500);
  EXPECT_EQ(popUp.LeftLabel()->GetText(), "Lvl. 2");
  EXPECT_TRUE(popUp.CoffeeShopButton()->Object().ActiveInHierarchy());
  EXPECT_GT(Player().CoffeShopTimer, Now() + 19 * Hour);
  // Reloaded from the backend, the level is the stored one.
  Resolve<IPlayerDataService>().LoadPlayerData();
  Seconds(0.5);
  EXPECT_EQ(Player().AirportProgress.coffeShop, 1);
}

TEST_F(AirportTest, TheInfoButtonsOpenTheDetailOfTheLevelShown) {
  LogIn();
  Player().AirportProgress.coffeShop = 1;
  auto& popUp = Open("coffeeShop");
  Tap(*popUp.Object().FindChild("Panel/RightInfo"));
  auto* info = Front<AirportUpgradeInfoPopUpUIPresenter>();
  ASSERT_NE(info, nullptr);
  // Term gives the localisation key, not the translated text. Progress 1 is shown as level 2 on
  // the left, so the right-hand button asks for level 3, the suffix of both keys.
  EXPECT_EQ(info->HeaderText()->Term(), "airport_upgrade_Restaurant_3");
  EXPECT_EQ(info->InfoText()->Term(), "airport_info_Restaurant_3");
  // The detail opens on top of the upgrade pop-up, which stays open beneath it.
  EXPECT_EQ(Manager().PopUpCount(), 2);
}

TEST_F(AirportTest, TheTabMarksABuildingWithADueClaimOrAnUpgradeThePlayerMayBuy) {
  LogIn();
  // The fixture loads only the two pop-ups, so the tab's template has to be loaded before an
  // instance can be taken from it.
  Load({AssetCatalogue::UI::Airport});
  Player().LevelStars = {3};  // account level 1: the coffee shop's first upgrade is allowed
  auto* copy = Resolve<IAssetProvider>().GetAssetInstance(AssetCatalogue::UI::Airport);
  auto* tab = copy->GetComponent<AirportUIPresenter>();
  ASSERT_NE(tab, nullptr);
  // Finds the view by its building, so the order of the tab's views does not matter. A building
  // without a view counts as unmarked.
  auto marked = [&](AirportBuilding building) {
    for (auto* view : tab->Buildings()) {
      if (view->building == building) return view->HasAttention();
    }
    return false;
  };
  // Each balance is one short of its price. The gems then rise to 15 while the coins stay at 1499,
  // which shows that one sufficient balance is enough for the mark.
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::AirCoin, 1499));
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Gem, 14));
  EXPECT_FALSE(marked(AirportBuilding::COFFE_SHOP)) << "neither balance covers 1500 coins or 15 gems";
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Gem, 15));
  EXPECT_TRUE(marked(AirportBuilding::COFFE_SHOP));
  EXPECT_FALSE(marked(AirportBuilding::HOTEL)) << "the hotel needs account level 2";

  Player().AirportProgress.terminal = 1;
  Player().TerminalTimer = Now() + Hour;
  Seconds(1.1);
  // With the timer an hour ahead and no mark from an upgrade, the mark that appears after the jump
  // can only come from the drop.
  EXPECT_FALSE(marked(AirportBuilding::TERMINAL));
  MoveClock(Hour);
  Seconds(1.1);
  EXPECT_TRUE(marked(AirportBuilding::TERMINAL)) << "its drop is due";
  // The level was written straight into the player data; this signal is what tells the views to
  // read it again.
  Bus().Fire(BackendSignals::PlayerDataUpdateResult(Player(), true));
  // Starts at -1 so that a missing terminal view cannot be mistaken for a level.
  int terminalLevel = -1;
  for (auto* view : tab->Buildings()) {
    if (view->building == AirportBuilding::TERMINAL) terminalLevel = view->Level();
  }
  EXPECT_EQ(terminalLevel, 1) << "the pictures follow the player data";
}

}  // namespace
