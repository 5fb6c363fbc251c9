// The energy pop-up on the real template, the embedded backend and the
// simulated ad service: the advert's reward and failure, when the advert
// button may be pressed, and the pay-to-play button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "ads/IAdsProvider.h"
#include "engine/log/Log.h"
#include "services/IInventoryService.h"
#include "signals/Signals.h"
#include "ui/popups/EnergyPopUIPresenter.h"

namespace {

using Strings = std::vector<std::string>;

class EnergyPopUpTest : public uitest::DialogFixture {
 protected:
  IInventoryService& Inventory() { return Resolve<IInventoryService>(); }
  int Wallet(CurrencyType type) { return Inventory().GetCurrencyValue(type); }

  EnergyPopUIPresenter& Open(bool withCallback) {
    UISignals::Operation callback = nullptr;
    if (withCallback) callback = [this] { events.push_back("callback"); };
    Bus().Fire(UISignals::ShowEnergyPopUp(callback));
    auto* popUp = Front<EnergyPopUIPresenter>();
    EXPECT_NE(popUp, nullptr);
    Seconds(0.6);  // grown in
    return *popUp;
  }
  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};

TEST_F(EnergyPopUpTest, AWatchedAdvertAddsOneEnergyThenRunsTheCallbackThenCloses) {
  LogIn();
  StartAdverts();
  const int energy = Wallet(CurrencyType::Energy);
  const int adverts = Wallet(CurrencyType::EnergyAds);
  auto& popUp = Open(true);
  ASSERT_TRUE(popUp.AdvertButton()->IsUsable());
  events.clear();
  Tap(popUp.AdvertButton()->Object());
  EXPECT_FALSE(popUp.AdvertButton()->IsUsable()) << "pressed once";
  ASSERT_TRUE(FramesUntil([&] { return Has("PopUpClosed"); }));
  EXPECT_EQ(events, (Strings{"callback", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
  ASSERT_TRUE(FramesUntil([&] { return Wallet(CurrencyType::Energy) == energy + 1; }))
      << "the backend's energy: " << Wallet(CurrencyType::Energy);
  EXPECT_EQ(Wallet(CurrencyType::EnergyAds), adverts - 1);
  Seconds(0.3);
  EXPECT_EQ(CountOf<EnergyPopUIPresenter>(), 0);
}

TEST_F(EnergyPopUpTest, AFailedAdvertClosesWithoutEnergyOrCallback) {
  engine::CapturingLogSink quiet;
  LogIn();
  StartAdverts();
  const int energy = Wallet(CurrencyType::Energy);
  auto& popUp = Open(true);
  Tap(popUp.AdvertButton()->Object());
  // A second advert asked for while the first plays: the ad service refuses it.
  Resolve<GenericSystems::Ads::IAdsProvider>().Show("Test");
  Frames(1);
  EXPECT_TRUE(Has("PopUpClosed"));
  EXPECT_FALSE(popUp.AdvertButton()->interactable);
  // The first advert still ends, with nobody left to reward.
  Seconds(2.0);
  EXPECT_FALSE(Has("callback"));
  EXPECT_EQ(Wallet(CurrencyType::Energy), energy);
  EXPECT_EQ(CountOf<EnergyPopUIPresenter>(), 0);
}

class EnergyAdvertReady : public EnergyPopUpTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(EnergyAdvertReady, AnAdvertReadyLaterIsOfferedOnlyWhileAdvertsForEnergyAreLeft) {
  const auto [advertsLeft, usable] = GetParam();
  LogIn();
  auto& popUp = Open(true);
  EXPECT_FALSE(popUp.AdvertButton()->IsUsable()) << "nothing ready when it opened";
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::EnergyAds, advertsLeft));
  StartAdverts();
  EXPECT_EQ(popUp.AdvertButton()->IsUsable(), usable);
  EXPECT_EQ(Manager().PopUpCount(), 1) << "stays open";
}

INSTANTIATE_TEST_SUITE_P(AdvertsLeft, EnergyAdvertReady, ::testing::Values(std::pair{0, false}, std::pair{3, true}),
                         [](const auto& info) { return std::to_string(info.param.first); });

TEST_F(EnergyPopUpTest, PayToPlayIsOfferedOnlyToALevelWaitingForEnergy) {
  LogIn();
  for (const bool withCallback : {true, false}) {
    auto& popUp = Open(withCallback);
    EXPECT_EQ(popUp.BuyButton()->Object().ActiveSelf(), withCallback);
    popUp.Close();
    Seconds(0.3);
  }
}

TEST_F(EnergyPopUpTest, PayToPlayWithTooFewGemsOpensTheGemStoreOverThePopUp) {
  engine::CapturingLogSink log;
  LogIn();
  auto& popUp = Open(true);
  ASSERT_EQ(popUp.PayToPlayPrice(), 8);  // catalogue item "400"
  struct Case {
    int gems;
    bool gemStore;
  };
  for (const Case c : {Case{7, true}, Case{8, false}}) {
    SCOPED_TRACE(c.gems);
    Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Gem, c.gems));
    events.clear();
    Tap(popUp.BuyButton()->Object());
    EXPECT_EQ(Has("ShowShopPopUp 0"), c.gemStore);
    EXPECT_EQ(Manager().PopUpCount(), 1);
    // No purchase starts while there is no shop controller: the button stays usable.
    EXPECT_TRUE(popUp.BuyButton()->IsUsable());
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Product 400 cannot be bought yet"));
}

TEST_F(EnergyPopUpTest, APurchaseOfTheLevelRunsTheCallbackAndAFailedOneFreesTheButton) {
  LogIn();
  auto& popUp = Open(true);
  ShopProduct payToPlay;
  payToPlay.Id = "400";
  ShopProduct other;
  other.Id = "gems_small";

  popUp.BuyButton()->SetInteractable(false);  // as while a purchase runs
  Bus().Fire(ShopSignals::StorePurchaseFailed(other, "declined", std::nullopt));
  EXPECT_FALSE(popUp.BuyButton()->interactable) << "another product's failure";
  Bus().Fire(ShopSignals::StorePurchaseCancelled(payToPlay));
  EXPECT_TRUE(popUp.BuyButton()->interactable);
  popUp.BuyButton()->SetInteractable(false);
  Bus().Fire(ShopSignals::StorePurchaseFailed(payToPlay, "declined", std::nullopt));
  EXPECT_TRUE(popUp.BuyButton()->interactable);

  events.clear();
  Bus().Fire(ShopSignals::StorePurchaseSucceeded(other));
  EXPECT_FALSE(Has("callback"));
  Bus().Fire(ShopSignals::StorePurchaseSucceeded(payToPlay));
  Frames(1);
  EXPECT_EQ(events, (Strings{"callback", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
}

}  // namespace
