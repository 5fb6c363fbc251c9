// The shop screen and the shop pop-up on the real templates, the embedded
// backend and the simulated platform store, bought from by tapping the rows
// as a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ShopScreenFixture.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "ui/popups/HintPopUpUIPresenter.h"
#include "ui/popups/PurchaseConfirmationUIPresenter.h"
#include "ui/shop/FlyAwayEffect.h"

namespace {

using Strings = std::vector<std::string>;
using GenericSystems::Shop::SimulatedPurchaseOutcome;

// The tests drive the shop by signals and by taps on its rows, then let engine frames pass until
// the screen, the backend or the overlay has followed. The events list records signals and sounds
// in order; it is cleared before a step so that it holds that step's effects alone.
class ShopScreenTest : public uitest::ShopScreenFixture {
 protected:
  // The item purchase pop-up in front, or null.
  InventoryItemInfoPresenter* PurchasePopUp() {
    // The pop-up in front is the last of the scene's roots. It is told by its name, because the
    // information and selection pop-ups use the same presenter type.
    engine::SceneObject* front = Scene().Roots().back();
    return front->Name() == "ItemPurchasePopUp" ? front->GetComponent<InventoryItemInfoPresenter>() : nullptr;
  }
  // Closing takes a fade, so this waits until the manager has let go of the shop. A failed
  // assertion in here ends the helper but not the test that called it.
  void CloseShop() {
    ShopPopUIPresenter* shop = ShopPopUp();
    ASSERT_NE(shop, nullptr);
    shop->Close();
    ASSERT_TRUE(FramesUntil([&] { return ShopPopUp() == nullptr; }));
  }
};

TEST_F(ShopScreenTest, AFurtherShopRequestOnlySwitchesTheOpenShopAndIsCounted) {
  LoadStores();
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::GemStore, true));
  ShopPopUIPresenter* shop = ShopPopUp();
  ASSERT_NE(shop, nullptr);
  // The number in the event is the store's id and "pause" its flag, so 0 is the gem store and 2
  // below is the item store.
  EXPECT_EQ(events, (Strings{"ShowShopPopUp 0 pause", "StopSimulationTimer", "OPEN_POPUP"}));
  EXPECT_TRUE(shop->Pause());
  Bus().Fire(UISignals::ShowHintPopUp{});  // over the shop

  events.clear();
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::ItemStore, false));
  EXPECT_EQ(events, (Strings{"ShowShopPopUp 2"})) << "no sound, no pause";
  EXPECT_EQ(CountOf<ShopPopUIPresenter>(), 1);
  EXPECT_EQ(ShopPopUp(), shop);
  EXPECT_NE(Scene().Roots().back()->GetComponent<HintPopUpUIPresenter>(), nullptr) << "the shop stays under the hint";
  // The flag follows the latest request, not the one that opened the shop.
  EXPECT_FALSE(shop->Pause());
  // Requests are counted, not pop-ups on screen: two for the shop and one for the hint make 3,
  // though only one shop exists. The pausing request below makes it 4.
  EXPECT_EQ(Manager().PopUpCount(), 3);
  ShopUIPresenter& screen = *shop->shopUIPresenter;
  // The switch builds its rows over several frames, and the toggles are compared after it has
  // finished.
  ASSERT_TRUE(FramesUntil([&] { return screen.SelectedStore() == StoreId::ItemStore && !screen.Building(); }));
  EXPECT_TRUE(screen.itemsToggle->IsOn());
  EXPECT_FALSE(screen.gemsToggle->IsOn());

  // Pausing again stops the timer again, though the shop was open.
  events.clear();
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::ItemStore, true));
  EXPECT_EQ(events, (Strings{"ShowShopPopUp 2 pause", "StopSimulationTimer"}));
  EXPECT_TRUE(shop->Pause());
  EXPECT_EQ(Manager().PopUpCount(), 4);
}

// The closing signal and sound come with the tap, but the timer starts again only when the fade is
// over, and only if the shop had paused it.
TEST_F(ShopScreenTest, TheShopFadesOutWithoutAClickThenStartsThePausedTimer) {
  struct Case {
    bool pause;
    Strings afterFade;
  };
  const Case cases[] = {{true, {"PopUpClosed", "CLOSE_POPUP", "StartSimulationTimer"}},
                        {false, {"PopUpClosed", "CLOSE_POPUP"}}};
  LoadStores();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pause ? "paused" : "not paused");
    Bus().Fire(UISignals::ShowShopPopUp(StoreId::GemStore, c.pause));
    ShopPopUIPresenter* shop = ShopPopUp();
    ASSERT_NE(shop, nullptr);
    EXPECT_LT(shop->Group()->alpha, 0.5f) << "fading in";
    Seconds(1.6);
    EXPECT_EQ(shop->Group()->alpha, 1.0f);
    // Kept apart from the presenter, so that the object can still be asked about its end after the
    // manager has dropped the shop.
    engine::SceneObject* copy = &shop->Object();
    events.clear();
    Tap(*copy->FindChild("Panel/Close"));
    // Checked before another frame is run: the pop-up no longer counts although it is still
    // visible, the timer has not started, and no click is heard beside the closing sound.
    EXPECT_EQ(events, (Strings{"PopUpClosed", "CLOSE_POPUP"}));
    EXPECT_EQ(Manager().PopUpCount(), 0);
    // Part of the way through the fade. With the 0.2 seconds below, 0.35 in all, the object must
    // be gone.
    Seconds(0.15);
    EXPECT_EQ(shop->Panel()->LocalScale().x, 1.0f) << "it fades, it does not shrink";
    EXPECT_LT(shop->Group()->alpha, 1.0f);
    Seconds(0.2);
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_EQ(events, c.afterFade);
    EXPECT_EQ(ShopPopUp(), nullptr);
  }
  // Gone, the next request makes a new shop.
  events.clear();
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::GemStore, false));
  EXPECT_EQ(events, (Strings{"ShowShopPopUp 0", "OPEN_POPUP"}));
  EXPECT_EQ(CountOf<ShopPopUIPresenter>(), 1);
}

// One pop-up is led through the three stores. For each of them the rows are compared with the
// store's own products, position by position, so a missing, doubled or misplaced row is found.
TEST_F(ShopScreenTest, RowsAreBuiltFromTheStoresProducts) {
  struct Case {
    StoreId store;
    std::map<std::string, std::string> discounts;  // product id -> tag, for those with one
    std::string bestBuy;
  };
  // The tags follow from the gem prices: one gem off 15 is 6.7% and shows as 7%, one off 12 is
  // 8.3% and shows as 8%.
  const Case cases[] = {
      {StoreId::GemStore, {}, "gems_huge"},
      {StoreId::AirCoinStore, {}, "coins_large"},
      // The VIP ticket (15 gems, 14 in the store) and the steward (12, 11).
      {StoreId::ItemStore, {{"3", "7%"}, {"6", "8%"}}, "energy_pack"},
  };
  LoadStores();
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::GemStore, false));
  ShopUIPresenter& screen = *ShopPopUp()->shopUIPresenter;
  // The longest store's row count. A pool that reuses its rows need make no more than this, while
  // one that did not would make the sum of the three stores.
  size_t most = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.store));
    Bus().Fire(UISignals::ShowShopPopUp(c.store, false));
    ASSERT_TRUE(FramesUntil([&] { return screen.SelectedStore() == c.store && !screen.Building(); }));
    Frames(1);  // laid out
    const std::vector<ShopProduct>& products = Shop().GetStore(c.store)->Products();
    ASSERT_EQ(screen.Widgets().size(), products.size());
    most = std::max(most, products.size());
    for (size_t i = 0; i < products.size(); ++i) {
      const ShopWidget& row = *screen.Widgets()[i];
      const ShopProduct& product = products[i];
      SCOPED_TRACE(product.Id);
      EXPECT_EQ(row.Product().Id, product.Id);
      EXPECT_EQ(row.Object().Parent(), screen.content);
      // The place among the siblings is what the list lays out by, so it must match the product's
      // place in the store.
      EXPECT_EQ(row.Object().SiblingIndex(), static_cast<int>(i));
      EXPECT_EQ(row.label->GetText(), product.Title);
      EXPECT_EQ(row.cost->GetText(), product.LocalizedPrice);
      EXPECT_EQ(row.priceIcon->Object().ActiveSelf(), !product.IsIap);
      // A real-money product shows its price as text alone. Its icon is hidden, and which sprite
      // the hidden icon holds does not matter.
      if (!product.IsIap) {
        EXPECT_EQ(row.priceIcon->sprite, product.CurrencyType == "AC" ? row.coinSprite : row.gemSprite);
      }
      const auto discount = c.discounts.find(product.Id);
      EXPECT_EQ(row.DiscountShown(), discount != c.discounts.end());
      if (discount != c.discounts.end()) {
        EXPECT_EQ(row.discount->GetText(), discount->second);
      }
      EXPECT_EQ(row.bestValueTag->ActiveSelf(), product.Id == c.bestBuy);
      // Compared as two truths, so the special card on an ordinary row fails as surely as its
      // absence on the best buy.
      EXPECT_EQ(row.background->sprite == row.bestValueSprite, product.Id == c.bestBuy) << "the best buy's card";
      const auto picture = Resolve<IAssetProvider>().GetAsset<engine::Sprite>(product.SpriteAddress);
      EXPECT_EQ(row.itemImage->sprite, picture);
    }
    // The list is as long as its rows: padding 20 and 24, rows 236 high, 14 apart.
    const auto rows = static_cast<float>(products.size());
    // For the four gem packs this is 44 + 4 * 236 + 3 * 14 = 1030.
    EXPECT_FLOAT_EQ(screen.content->Rect()->Size().y, 44.0f + rows * 236.0f + (rows - 1.0f) * 14.0f);
  }
  EXPECT_EQ(screen.WidgetPool()->Made(), most) << "rows are reused across stores";
}

TEST_F(ShopScreenTest, AStoreAskedForWhileOneIsBuildingWaitsForTheBuild) {
  LoadStores();
  // The gem packs' pictures are not loaded yet: the first build waits for them.
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::GemStore, false));
  ShopUIPresenter& screen = *ShopPopUp()->shopUIPresenter;
  // The rest depends on the first build still running; with the pictures loaded beforehand the
  // second request would have nothing to wait for.
  ASSERT_TRUE(screen.Building());
  Bus().Fire(UISignals::ShowShopPopUp(StoreId::ItemStore, false));
  Frames(1);
  // The later request is held back: the gem store stays selected, and the toggles are locked
  // without yet showing the item store.
  EXPECT_EQ(screen.SelectedStore(), StoreId::GemStore);
  EXPECT_TRUE(screen.LoadingShown());
  EXPECT_FALSE(screen.gemsToggle->interactable);
  EXPECT_FALSE(screen.itemsToggle->IsOn());

  // No further request is made, so the switch has to come from the one that was held back.
  ASSERT_TRUE(FramesUntil([&] { return screen.SelectedStore() == StoreId::ItemStore && !screen.Building(); }));
  EXPECT_FALSE(screen.LoadingShown());
  EXPECT_TRUE(screen.itemsToggle->interactable);
  EXPECT_EQ(screen.Widgets().size(), Shop().GetStore(StoreId::ItemStore)->Products().size());
  // The four gem packs' pictures came in before the switch, then the item store's ten.
  EXPECT_EQ(screen.SpritesLoaded().size(), 4u + 10u);
  // The gem pictures stand first, which shows that the interrupted-looking build was in fact
  // finished before the item store's began.
  EXPECT_EQ(screen.SpritesLoaded().front(), "UI/Shop/GemPackSmall.svg");

  // The shown store again, or another store's load, changes nothing.
  const std::vector<ShopWidget*> rows = screen.Widgets();
  // Neither call asks for a store that is not shown already. The same row pointers afterwards show
  // that nothing was rebuilt.
  screen.TabChange();
  Bus().Fire(ShopSignals::StoreLoadSucceeded(StoreId::GemStore));
  EXPECT_FALSE(screen.Building());
  EXPECT_EQ(screen.Widgets(), rows);
  // The rows of the gem packs went back to the pool and serve the item store, so no more were made
  // than it shows.
  EXPECT_EQ(screen.WidgetPool()->Made(), rows.size());
}

TEST_F(ShopScreenTest, TheShopReleasesOnlyThePicturesItLoaded) {
  LoadStores();
  auto& assets = Resolve<IAssetProvider>();
  // Loaded by the test before the shop opens, so this picture is not the shop's to release. It is
  // also missing from the list of pictures the shop loaded.
  Load({"UI/Shop/GemPackSmall.svg"});
  OpenShop(StoreId::GemStore);
  EXPECT_EQ(ShopPopUp()->shopUIPresenter->SpritesLoaded(),
            (Strings{"UI/Shop/GemPackMedium.svg", "UI/Shop/GemPackLarge.svg", "UI/Shop/GemPackHuge.svg"}));
  CloseShop();
  // Gives the release a frame to take effect.
  Frames(1);
  EXPECT_TRUE(assets.IsLoaded("UI/Shop/GemPackSmall.svg"));
  EXPECT_FALSE(assets.IsLoaded("UI/Shop/GemPackMedium.svg"));
  EXPECT_FALSE(assets.IsLoaded("UI/Shop/GemPackHuge.svg"));
}

TEST_F(ShopScreenTest, GemPacksBoughtThroughTheRowsAreCreditedByTheBackendOnlyWhenPaid) {
  struct Case {
    const char* name;
    SimulatedPurchaseOutcome outcome;
    int gemsAdded;
  };
  const Case cases[] = {
      {"paid", SimulatedPurchaseOutcome::Complete, 100},
      {"cancelled by the player", SimulatedPurchaseOutcome::Cancel, 0},
      {"declined", SimulatedPurchaseOutcome::Fail, 0},
  };
  engine::CapturingLogSink quiet;  // a declined payment is logged
  LoadStores();
  ShopUIPresenter& screen = OpenShop(StoreId::GemStore);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, as the paid one before has changed it.
    const int before = BackendWallet().at("GM");
    // The answer must be queued before the tap, since the platform store is asked as soon as the
    // row is tapped.
    PurchaseService().QueuePurchaseOutcome(c.outcome);
    Tap(*Row(screen, "gems_small")->Object().FindChild("Price"));
    PurchaseFrames();
    ASSERT_TRUE(FramesUntil([&] { return !Overlay().IsShowing(); }));
    EXPECT_EQ(BackendWallet().at("GM"), before + c.gemsAdded);
    // The game's own balance follows the backend's, perhaps some frames later, so it is waited for
    // and not read once.
    EXPECT_TRUE(FramesUntil([&] { return Inventory().GetCurrencyValue(CurrencyType::Gem) == before + c.gemsAdded; }))
        << Inventory().GetCurrencyValue(CurrencyType::Gem);
  }
}

TEST_F(ShopScreenTest, TheLoadingOverlayCoversOnlyARealMoneyPurchaseUntilItEnds) {
  struct Case {
    const char* name;
    StoreId store;
    const char* product;
    bool covered;
  };
  const Case cases[] = {
      {"a gem pack, for real money", StoreId::GemStore, "gems_small", true},
      {"a booster, for air coins", StoreId::ItemStore, "0", false},
  };
  std::vector<StorePurchaseState> finished;
  // Collects the state each purchase ends in, so the test can wait for the end itself and tell
  // success from failure.
  Bus().Subscribe<ShopSignals::StorePurchaseFinished>(this, 30, [&](const auto& s) { finished.push_back(s.State); });
  LoadStores();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished.clear();
    ShopUIPresenter& screen = OpenShop(c.store);
    Tap(*Row(screen, c.product)->Object().FindChild("Price"));
    // The gem pack is bought straight from its row. The booster first opens its purchase pop-up,
    // which is given time to come in before its button is tapped.
    if (InventoryItemInfoPresenter* purchase = PurchasePopUp()) {
      Seconds(1.6);
      Tap(purchase->buyButton->Object());
    }
    // Checked before another frame is run: the cover must be there from the tap on, not only once
    // the platform store has answered.
    EXPECT_EQ(Overlay().IsShowing(), c.covered) << "when the purchase started";
    Frames(3);
    EXPECT_EQ(Overlay().IsShowing(), c.covered) << "while it runs";
    ASSERT_TRUE(FramesUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, (std::vector<StorePurchaseState>{StorePurchaseState::Succeeded}));
    Seconds(0.3);
    EXPECT_FALSE(Overlay().IsShowing()) << "after it ended";
    CloseShop();
  }
}

TEST_F(ShopScreenTest, ABoosterBoughtThroughItsPurchasePopUpIsInTheInventory) {
  LoadStores();
  ShopUIPresenter& screen = OpenShop(StoreId::ItemStore);
  // The backend's balance, so that the 600 paid are proved to have left the account and not just
  // the display.
  const int coins = BackendWallet().at("AC");
  ShopWidget& skates = *Row(screen, "1");
  Tap(*skates.Object().FindChild("Price"));
  InventoryItemInfoPresenter* purchase = PurchasePopUp();
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->Item().ItemId, "1");
  EXPECT_EQ(purchase->headerText->GetText(), "Skates");
  EXPECT_EQ(purchase->priceText->GetText(), "600");
  EXPECT_EQ(purchase->currencyIcon->sprite, skates.coinSprite);
  EXPECT_EQ(Inventory().GetItemRemainingUses("1"), 0);
  Seconds(1.6);
  Tap(purchase->buyButton->Object());
  // Disabled by the tap itself, while the pop-up is still closing, so that a second tap cannot buy
  // again.
  EXPECT_FALSE(purchase->buyButton->interactable) << "bought once";
  EXPECT_TRUE(purchase->IsClosing()) << "the button closes the pop-up too";
  ASSERT_TRUE(FramesUntil([&] { return Inventory().GetItemRemainingUses("1") == 1; }));
  EXPECT_EQ(BackendWallet().at("AC"), coins - 600);

  CloseShop();
  InventoryUIPresenter& inventory = OpenInventory();
  ASSERT_FALSE(inventory.Widgets().empty());
  EXPECT_EQ(inventory.Widgets().front()->ItemId(), "1");
  // The count is padded to three digits: one booster reads 001.
  EXPECT_EQ(inventory.Widgets().front()->quantity->GetText(), "001");
}

TEST_F(ShopScreenTest, ClosingAPurchasesSuccessSendsItsRowsPictureToTheCounter) {
  LoadStores();
  ShopUIPresenter& screen = OpenShop(StoreId::GemStore);
  Tap(*Row(screen, "gems_large")->Object().FindChild("Price"));
  PurchaseFrames();
  ASSERT_TRUE(FramesUntil([&] { return Front<PurchaseConfirmationUIPresenter>() != nullptr; }));
  auto* result = Front<PurchaseConfirmationUIPresenter>();
  // Counted before the closing, since the effects object may hold children already. The flight is
  // proved by one more child, not by a fixed number.
  const size_t copies = screen.effects->ChildCount();
  Seconds(0.5);
  // It is the closing of the confirmation that starts the flight, not the end of the purchase.
  result->Close();
  ASSERT_TRUE(FramesUntil([&] { return screen.effects->ChildCount() == copies + 1; })) << "nothing flew";
  engine::SceneObject& copy = *screen.effects->Children().back();
  EXPECT_EQ(copy.GetComponent<engine::Image>()->sprite, Row(screen, "gems_large")->itemImage->sprite);
  // It flies to the gem counter (its last steps are the quickest).
  const engine::Vector2 start = copy.Rect()->anchoredPosition;
  const engine::Vector2 counter{*screen.gemCounterX, FlyAwayEffect::RiseToY};
  engine::Vector2 last = start;
  // The position is read before each frame, so last ends up as the place where the copy stood just
  // before the frame that destroyed it. The limit of 90 frames keeps a copy that never arrives
  // from hanging the test.
  for (int frame = 0; frame < 90 && !copy.IsDestroyed(); ++frame) {
    last = copy.Rect()->anchoredPosition;
    Frames(1);
  }
  EXPECT_TRUE(copy.IsDestroyed());
  // The copy is destroyed on arrival and never seen on the counter itself. It is enough that under
  // 30% of the way was left: of 200 units, fewer than 60.
  EXPECT_LT(std::abs(last.x - counter.x), std::abs(start.x - counter.x) * 0.3f) << last.x;
  EXPECT_LT(std::abs(last.y - counter.y), std::abs(start.y - counter.y) * 0.3f) << last.y;
}

TEST_F(ShopScreenTest, APurchasesSuccessSendsOnlyItsOwnRowsPictureFlying) {
  LoadStores();
  ShopUIPresenter& screen = OpenShop(StoreId::GemStore);
  ShopWidget& pack = *Row(screen, "gems_small");
  const size_t copiesBefore = screen.effects->ChildCount();
  // The same id with another price text. A row is found by the whole product, so this one matches
  // none, and neither does a booster from a store that is not shown.
  ShopProduct repriced = pack.Product();
  repriced.LocalizedPrice = "$0.99";
  events.clear();
  for (const ShopProduct& other : {repriced, Shop().GetStore(StoreId::ItemStore)->GetProductById("0")}) {
    Bus().Fire(UISignals::PlayPurchaseSuccessEffect(other));
  }
  // Longer than the sound's delay, so an effect started by mistake would also have been heard.
  Seconds(0.7);
  EXPECT_EQ(screen.effects->ChildCount(), copiesBefore) << "no row shows those products";
  EXPECT_TRUE(events.empty());

  Bus().Fire(UISignals::PlayPurchaseSuccessEffect(pack.Product()));
  ASSERT_EQ(screen.effects->ChildCount(), copiesBefore + 1);
  engine::SceneObject& copy = *screen.effects->Children().back();
  EXPECT_EQ(copy.GetComponent<engine::Image>()->sprite, pack.itemImage->sprite);
  // Corner 0 is the lower left and corner 2 the upper right. The copy has to start right over the
  // row's picture, within one unit.
  engine::Vector2 picture[4], flying[4];
  pack.itemImage->Object().Rect()->WorldCorners(picture);
  copy.Rect()->WorldCorners(flying);
  EXPECT_NEAR(flying[0].x, picture[0].x, 1.0f);
  EXPECT_NEAR(flying[2].y, picture[2].y, 1.0f);
  EXPECT_TRUE(pack.particle->IsAlive());
  // The checks at 0.4 and 0.6 seconds enclose the half second after which the sound is due.
  Seconds(0.4);
  EXPECT_TRUE(events.empty()) << "the sound comes after half a second";
  Seconds(0.2);
  EXPECT_EQ(events, (Strings{"sfx 9"}));  // RECEIVE_REWARD
  const float startY = copy.Rect()->anchoredPosition.y;
  // The copy grows and shrinks again, so the peak is gathered over 45 frames instead of hoping to
  // hit it in one.
  float biggest = 0.0f;
  for (int frame = 0; frame < 45; ++frame) {
    Frames(1);
    biggest = std::max(biggest, copy.LocalScale().x);
  }
  EXPECT_NEAR(biggest, 1.5f, 0.05f);
  EXPECT_GT(copy.Rect()->anchoredPosition.y, startY) << "on its way up";
  Seconds(0.6);
  EXPECT_TRUE(copy.IsDestroyed());
}

}  // namespace
