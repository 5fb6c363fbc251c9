// The hub's currency counters in the whole game, headless: what they show
// and follow, the energy countdown on the game clock, and what a tap opens
// in the hub and elsewhere.
#include <gtest/gtest.h>

#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/ui/Button.h"
#include "ui/HubMenuFixture.h"

namespace {

using hubtest::HubMenuFixture;

class CurrencyCounters : public HubMenuFixture {
 protected:
  std::string Shown(const std::string& counter) { return Counter(counter).textValue->GetText(); }
  std::string Countdown() { return Counter("Energy").timer->GetText(); }
};

TEST_F(CurrencyCounters, ShowTheWalletAndFollowTheirOwnCurrencysUpdates) {
  StartInHub();
  Frames(1);
  // The seed player's wallet: 5 energy of 5, 30 gems, 1000 air coins.
  EXPECT_EQ(Shown("Energy"), "5/5");
  EXPECT_EQ(Shown("Gems"), "30");
  EXPECT_EQ(Shown("Coins"), "1K");

  struct Update {
    CurrencyType type;
    int value;
    std::string energy, gems, coins;
  };
  const std::vector<Update> updates{
      {CurrencyType::Gem, 1234, "5/5", "1.23K", "1K"},           {CurrencyType::AirCoin, 999, "5/5", "1.23K", "999"},
      {CurrencyType::AirCoin, 1000000, "5/5", "1.23K", "1.00M"}, {CurrencyType::Energy, 2, "2/5", "1.23K", "1.00M"},
      {CurrencyType::EnergyAds, 0, "2/5", "1.23K", "1.00M"},
  };
  for (const auto& update : updates) {
    Bus().Fire(BackendSignals::CurrencyUpdate(update.type, update.value));
    const std::string name =
        "after " + std::to_string(static_cast<int>(update.type)) + " = " + std::to_string(update.value);
    EXPECT_EQ(Shown("Energy"), update.energy) << name;
    EXPECT_EQ(Shown("Gems"), update.gems) << name;
    EXPECT_EQ(Shown("Coins"), update.coins) << name;
  }
}

TEST_F(CurrencyCounters, TheEnergyCountdownRunsOnTheGameClock) {
  StartInHub();
  Frames(35);
  EXPECT_EQ(Countdown(), "");  // full energy: nothing to wait for

  Bus().Fire(MetaGameSignals::ConsumeEnergy{});
  ASSERT_TRUE(FramesUntil([&] { return Services<IInventoryService>().GetCurrencyValue(CurrencyType::Energy) == 4; }));
  // The next unit is due in 20 minutes; wait for a second's redraw, so the
  // following ones come exactly 30 frames apart.
  ASSERT_TRUE(FramesUntil([&] { return !Countdown().empty(); }, 31));
  const std::string before = Countdown();
  ASSERT_TRUE(FramesUntil([&] { return Countdown() != before; }, 40));
  auto& timer = Services<IPlayerDataService>().PlayerData()->EnergyTimer;
  timer = Engine().Clock().NowTicks() + 4 * engine::TicksPerMinute + 9 * engine::TicksPerSecond +
          engine::TicksPerSecond / 2;
  Frames(29);
  EXPECT_NE(Countdown(), "04:08");  // not before the second is up
  Frames(1);
  EXPECT_EQ(Countdown(), "04:08");
  Frames(30);
  EXPECT_EQ(Countdown(), "04:07");
  // A jump of the game clock (as a replay or an automation step makes it)
  // shows at the next second.
  Engine().PushInput(engine::InputEvent::ClockJumped(3 * engine::TicksPerMinute));
  Frames(30);
  EXPECT_EQ(Countdown(), "01:06");
}

struct EnergyTapCase {
  int energy;
  bool opensEnergyPopUp;
  bool showsPlus;  // adverts for energy are left
};

TEST_F(CurrencyCounters, TheEnergyCounterOpensTheEnergyPopUpOnlyWhenEmpty) {
  StartInHub();
  Frames(1);
  auto& energyPopUps = Record<UISignals::ShowEnergyPopUp>();
  auto& shops = Record<UISignals::ShowShopPopUp>();
  auto& panels = Record<UISignals::OpenPanel>();
  for (const EnergyTapCase& test : std::vector<EnergyTapCase>{{5, false, false}, {1, false, false}, {0, true, true}}) {
    Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Energy, test.energy));
    energyPopUps.clear();
    Tap(Counter("Energy").Object());
    ASSERT_EQ(energyPopUps.size(), test.opensEnergyPopUp ? 1u : 0u) << test.energy;
    if (test.opensEnergyPopUp) {
      EXPECT_FALSE(energyPopUps[0].callback) << test.energy;
    }
    EXPECT_EQ(Counter("Energy").addIcon->ActiveSelf(), test.showsPlus) << test.energy;
  }
  EXPECT_TRUE(shops.empty());
  EXPECT_TRUE(panels.empty());
}

struct ShopTapCase {
  std::string counter;
  StoreId store;
};

TEST_F(CurrencyCounters, InTheHubGemsAndCoinsOpenTheShopTabElsewhereTheShopPopUp) {
  const std::vector<ShopTapCase> cases{{"Gems", StoreId::GemStore}, {"Coins", StoreId::AirCoinStore}};
  StartInHub();
  Frames(1);
  auto& panels = Record<UISignals::OpenPanel>();
  auto& shops = Record<UISignals::ShowShopPopUp>();
  for (const auto& test : cases) {
    panels.clear();
    Tap(Counter(test.counter).Object());
    ASSERT_FALSE(panels.empty()) << test.counter;
    EXPECT_EQ(panels[0].Tab, HubMenuTab::SHOP) << test.counter;
    EXPECT_EQ(panels[0].ShopTab, test.store) << test.counter;
    EXPECT_EQ(Hub().CurrentTab(), HubMenuTab::SHOP) << test.counter;
  }
  EXPECT_TRUE(shops.empty());

  // The same counter on a screen of another state.
  ASSERT_TRUE(GoTo<MapSelectionState>());
  Services<engine::IRoutineRunner>().StartRoutine(Assets().LoadAsset("UI/Hub/CurrencyPill.prefab"));
  ASSERT_TRUE(FramesUntil([&] { return Assets().IsLoaded("UI/Hub/CurrencyPill.prefab"); }));
  for (const auto& test : cases) {
    engine::SceneObject* pill = Assets().GetAssetInstance("UI/Hub/CurrencyPill.prefab");
    auto* counter = pill->GetComponent<CurrencyValuePresenter>();
    counter->currencyType = test.counter == "Gems" ? CurrencyType::Gem : CurrencyType::AirCoin;
    Frames(1);
    panels.clear();
    shops.clear();
    pill->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(panels.empty()) << test.counter;
    ASSERT_EQ(shops.size(), 1u) << test.counter;
    EXPECT_EQ(shops[0].tab, test.store) << test.counter;
    EXPECT_FALSE(shops[0].pause) << test.counter;
    Assets().ReleaseInstance(pill);
  }
}

}  // namespace
