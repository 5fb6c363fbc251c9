// The energy pop-up on the real template, the embedded backend and the
// simulated ad service: the advert's reward and failure, when the advert
// button may be pressed, and the pay-to-play button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "ads/IAdsProvider.h"
#include "engine/log/Log.h"
#include "engine/render/Text.h"
#include "services/IInventoryService.h"
#include "shop/IShopController.h"
#include "signals/Signals.h"
#include "ui/popups/EnergyPopUIPresenter.h"
#include "ui/shop/ShopPopUIPresenter.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the energy pop-up by tapping its buttons and firing bus signals, then reads the outcome
// from the event log, the wallet and the number of open pop-ups. A test logs in, prepares adverts
// or the item store if it needs them, and opens the pop-up through Open(), whose callback stands
// for a level waiting for energy. Wallet values come from the backend some frames after an action,
// so tests wait with FramesUntil before comparing them. Firing CurrencyUpdate by hand changes what
// the wallet shows but not what the backend holds, and several tests rely on that gap.
class EnergyPopUpTest : public uitest::DialogFixture {
 protected:
  IInventoryService& Inventory() { return Resolve<IInventoryService>(); }
  int Wallet(CurrencyType type) { return Inventory().GetCurrencyValue(type); }

  // Opens the pop-up by signal and returns it once its opening animation has had time to end.
  // Without a callback the signal carries nullptr, which means no level is waiting; with one,
  // running it adds "callback" to the log, so its place among the other events can be checked.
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
  // Loading takes several frames, so this runs the engine until the store is there. Call it before
  // Open() in a test that needs the price or a purchase. It returns void because gtest's ASSERT
  // macros need that; a failure leaves only this helper, not the test that called it.
  void LoadItemStore() {
    auto& shop = Resolve<IShopController>();
    shop.Load(StoreId::ItemStore);
    ASSERT_TRUE(FramesUntil([&] { return shop.IsLoaded(StoreId::ItemStore); })) << "the item store did not load";
  }
};

TEST_F(EnergyPopUpTest, AWatchedAdvertAddsOneEnergyThenRunsTheCallbackThenCloses) {
  LogIn();
  StartAdverts();
  // Balances are remembered and compared by difference, so the test does not depend on what a new
  // account starts with.
  const int energy = Wallet(CurrencyType::Energy);
  const int adverts = Wallet(CurrencyType::EnergyAds);
  auto& popUp = Open(true);
  ASSERT_TRUE(popUp.AdvertButton()->IsUsable());
  // Drops what login and opening logged, so the list compared below holds only what the tap
  // caused.
  events.clear();
  Tap(popUp.AdvertButton()->Object());
  EXPECT_FALSE(popUp.AdvertButton()->IsUsable()) << "pressed once";
  ASSERT_TRUE(FramesUntil([&] { return Has("PopUpClosed"); }));
  // The order matters: the callback runs while the pop-up is still open. BUTTON_CLICK comes after
  // it and so belongs to the closing, not to the tap.
  EXPECT_EQ(events, (Strings{"callback", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
  // The new energy may reach the wallet after the pop-up has closed, hence a second wait. The
  // advert count is read only after it.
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
  // One frame is enough, since the refusal closes the pop-up without waiting for the first advert
  // to end. The pop-up object still exists here, in its closing animation, so its button can be
  // read.
  Frames(1);
  EXPECT_TRUE(Has("PopUpClosed"));
  EXPECT_FALSE(popUp.AdvertButton()->interactable);
  // The first advert still ends, with nobody left to reward.
  Seconds(2.0);
  // By now the first advert has ended as well. Had its reward still been wired to the closed
  // pop-up, the callback would be in the log and the energy one higher.
  EXPECT_FALSE(Has("callback"));
  EXPECT_EQ(Wallet(CurrencyType::Energy), energy);
  EXPECT_EQ(CountOf<EnergyPopUIPresenter>(), 0);
}

// The parameter pairs the number of energy adverts left with whether the button should become
// usable once an advert is ready.
class EnergyAdvertReady : public EnergyPopUpTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(EnergyAdvertReady, AnAdvertReadyLaterIsOfferedOnlyWhileAdvertsForEnergyAreLeft) {
  const auto [advertsLeft, usable] = GetParam();
  LogIn();
  auto& popUp = Open(true);
  EXPECT_FALSE(popUp.AdvertButton()->IsUsable()) << "nothing ready when it opened";
  // Sets the count before any advert is ready, so StartAdverts() is the only change left that
  // could enable the button. With 3 left it does; with 0 left the button must stay unusable
  // although an advert is ready.
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::EnergyAds, advertsLeft));
  StartAdverts();
  EXPECT_EQ(popUp.AdvertButton()->IsUsable(), usable);
  EXPECT_EQ(Manager().PopUpCount(), 1) << "stays open";
}

// Cases are named by their advert count, "0" and "3". Test names must be unique, so a new case
// needs a count of its own.
INSTANTIATE_TEST_SUITE_P(AdvertsLeft, EnergyAdvertReady, ::testing::Values(std::pair{0, false}, std::pair{3, true}),
                         [](const auto& info) { return std::to_string(info.param.first); });

TEST_F(EnergyPopUpTest, PayToPlayIsOfferedOnlyToALevelWaitingForEnergy) {
  LogIn();
  for (const bool withCallback : {true, false}) {
    auto& popUp = Open(withCallback);
    EXPECT_EQ(popUp.BuyButton()->Object().ActiveSelf(), withCallback);
    popUp.Close();
    // Lets the closed pop-up disappear before the next round opens another, so that Front() finds
    // the new one.
    Seconds(0.3);
  }
}

TEST_F(EnergyPopUpTest, PayToPlayWithTooFewGemsOpensTheGemStoreOverThePopUp) {
  LogIn();
  LoadItemStore();
  auto& popUp = Open(true);
  ASSERT_EQ(popUp.PayToPlayPrice(), 8);  // catalogue item "400"
  // One gem short of the price of 8, the closest balance that must still be turned away.
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Gem, 7));
  events.clear();
  Tap(popUp.BuyButton()->Object());
  // No purchase starts: the tap only asks for the shop, which then opens. The energy pop-up stays
  // beneath it with its button usable, so the player can try again after buying gems.
  EXPECT_EQ(events, (Strings{"ShowShopPopUp 0", "OPEN_POPUP"}));
  EXPECT_EQ(Manager().PopUpCount(), 2);
  EXPECT_NE(Scene().Roots().back()->GetComponent<ShopPopUIPresenter>(), nullptr) << "the shop is over the pop-up";
  EXPECT_TRUE(popUp.BuyButton()->IsUsable());
}

TEST_F(EnergyPopUpTest, PayToPlayBuysTheLevelThroughTheShopThenRunsTheCallback) {
  LogIn();
  LoadItemStore();
  const int gems = Wallet(CurrencyType::Gem);
  const int energy = Wallet(CurrencyType::Energy);
  auto& popUp = Open(true);
  // The label must show the price that is really charged: the same 8 is taken from the wallet
  // further down.
  EXPECT_EQ(popUp.Object().FindChild("Panel/Buy/Price/Value")->GetComponent<engine::Text>()->GetText(), "8");
  events.clear();
  Tap(popUp.BuyButton()->Object());
  EXPECT_FALSE(popUp.BuyButton()->IsUsable()) << "while the purchase runs";
  ASSERT_TRUE(FramesUntil([&] { return Has("PopUpClosed"); }));
  // The pop-up manager hears of the success first and opens the purchase result over it.
  EXPECT_EQ(events, (Strings{"OPEN_POPUP", "callback", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
  ASSERT_TRUE(FramesUntil([&] { return Wallet(CurrencyType::Gem) == gems - 8; })) << Wallet(CurrencyType::Gem);
  EXPECT_EQ(Wallet(CurrencyType::Energy), energy + 1);
}

TEST_F(EnergyPopUpTest, AFailedPurchaseFreesTheButtonAndTheLevelKeepsWaiting) {
  engine::CapturingLogSink quiet;
  LogIn();
  LoadItemStore();
  // Spend the gems down below one level's price on the backend...
  auto& shop = Resolve<IShopController>();
  int bought = 0;  // each shows its purchase result
  // Each round waits for the wallet to fall before the condition is read again; otherwise the loop
  // would act on an old balance. From 20 gems, for example, it goes to 12 and then 4 and stops
  // with bought at 2, which makes four pop-ups at the end: the energy one, two results and the
  // failure's.
  while (Wallet(CurrencyType::Gem) >= 8) {
    const int before = Wallet(CurrencyType::Gem);
    shop.Purchase(shop.GetStore(StoreId::ItemStore)->GetProductById("400"));
    ASSERT_TRUE(FramesUntil([&] { return Wallet(CurrencyType::Gem) < before; }));
    ++bought;
  }
  auto& popUp = Open(true);
  // ...while the wallet still shows enough: the backend refuses the purchase.
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Gem, 50));
  events.clear();
  Tap(popUp.BuyButton()->Object());
  EXPECT_FALSE(popUp.BuyButton()->IsUsable());
  // The button comes back only when the refusal arrives. The pop-up stays open and the callback
  // has not run, so the level is still waiting.
  ASSERT_TRUE(FramesUntil([&] { return popUp.BuyButton()->IsUsable(); }));
  EXPECT_FALSE(Has("callback"));
  EXPECT_FALSE(popUp.IsClosing());
  // The energy pop-up, the earlier results and the failure's.
  EXPECT_EQ(Manager().PopUpCount(), 1 + bought + 1);
}

TEST_F(EnergyPopUpTest, OnlyOutcomesOfTheLevelsProductConcernThePopUp) {
  LogIn();
  auto& popUp = Open(true);
  // Only the Id is filled in, as that is what tells the level's product, "400", from others.
  ShopProduct payToPlay;
  payToPlay.Id = "400";
  ShopProduct other;
  other.Id = "gems_small";
  // Disabled by hand, with no purchase running, so that only a signal handled by the pop-up can
  // enable it again.
  popUp.BuyButton()->SetInteractable(false);  // as while a purchase runs
  Bus().Fire(ShopSignals::StorePurchaseCancelled(other));
  Bus().Fire(ShopSignals::StorePurchaseSucceeded(other));
  EXPECT_FALSE(popUp.BuyButton()->interactable);
  EXPECT_FALSE(Has("callback"));
  // A platform store's cancel frees the button as a failure does.
  Bus().Fire(ShopSignals::StorePurchaseCancelled(payToPlay));
  EXPECT_TRUE(popUp.BuyButton()->interactable);
  EXPECT_FALSE(popUp.IsClosing());
  EXPECT_EQ(Manager().PopUpCount(), 2) << "the energy pop-up and the other product's purchase result";
}

}  // namespace
