// The inventory screen and its item pop-ups on the real templates and the
// embedded backend: the order and counts of the items, their shaking while a
// consumable slot waits, and what tapping an item opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopScreenFixture.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "services/ItemCustomData.h"

namespace {

using Strings = std::vector<std::string>;

// Opens the inventory over the embedded backend and follows an item from purchase to widget to
// pop-up. Buy() stocks the account and has to run before the screen is opened in tests that depend
// on order or counts. A trigger signal puts the screen into its waiting mode, in which the items
// shake and a tap offers the item for the slot; outside that mode a tap only shows information.
// RecordSelection() writes the slot's signals into the same log as the dialogs' events, so one
// list proves the order of both.
class InventoryScreenTest : public uitest::ShopScreenFixture {
 protected:
  // Buys the boosters with air coins, the way the item store sells them.
  void Buy(const Strings& ids) {
    // The coins are credited some frames later, and the purchases must not start before they are
    // there. The ids may repeat but must not be empty, since the last one is looked up at the end.
    bool added = false;
    Inventory().IncreaseAirCoins(5000, [&] { added = true; });
    ASSERT_TRUE(FramesUntil([&] { return added; }));
    Shop().Load(StoreId::ItemStore);
    ASSERT_TRUE(FramesUntil([&] { return Shop().IsLoaded(StoreId::ItemStore); }));
    int succeeded = 0;
    // The handler counts into a local variable, so it is removed again under the same key, 40,
    // before the method returns.
    Bus().Subscribe<ShopSignals::StorePurchaseSucceeded>(this, 40, [&](const auto&) { ++succeeded; });
    // All purchases are sent off together and then counted. A repeated id counts each time: {"0",
    // "0", "5"} has to bring three successes.
    for (const auto& id : ids) Shop().Purchase(Shop().GetStore(StoreId::ItemStore)->GetProductById(id));
    ASSERT_TRUE(FramesUntil([&] { return succeeded == static_cast<int>(ids.size()); }));
    Bus().TryUnsubscribe<ShopSignals::StorePurchaseSucceeded>(this, 40);
    // The inventory reloads after each purchase.
    ASSERT_TRUE(FramesUntil([&] { return Inventory().GetItemRemainingUses(ids.back()) > 0; }));
    Frames(5);
  }

  // Logs the slot's signals into the events, beside the dialogs' own.
  void RecordSelection() {
    // These two handlers stay subscribed after the method returns, so they capture only the
    // fixture and no locals.
    Bus().Subscribe<UISignals::CancelInventoryItemSelectionSignal>(
        this, 41, [this](const auto&) { events.push_back("CancelInventoryItemSelection"); });
    Bus().Subscribe<UISignals::OnInventoryItemSelectionSignal>(
        this, 42, [this](const auto& s) { events.push_back("OnInventoryItemSelection " + s.Id); });
  }

  // Keeps the screen's own widget order, which is what the ordering test compares.
  static Strings Ids(const InventoryUIPresenter& screen) {
    Strings ids;
    for (const InventoryWidget* widget : screen.Widgets()) ids.push_back(widget->ItemId());
    return ids;
  }
  // The comparison with zero is exact on purpose: stopping the shake has to put the rotation back,
  // not leave the item nearly straight.
  static bool Upright(const InventoryWidget& widget) { return widget.Object().LocalRotation() == 0.0f; }
};

TEST_F(InventoryScreenTest, ItemsInStockComeFirstWithThreeDigitCounts) {
  // Two of item 0 and one of item 5. The items in stock therefore lead as 5, 0, and the remaining
  // six follow as 1, 2, 3, 4, 6, 7.
  Buy({"0", "0", "5"});
  InventoryUIPresenter& screen = OpenInventory();
  // In stock in reverse catalogue order, then the others in catalogue order.
  EXPECT_EQ(Ids(screen), (Strings{"5", "0", "1", "2", "3", "4", "6", "7"}));
  Strings counts;
  for (const InventoryWidget* widget : screen.Widgets()) counts.push_back(widget->quantity->GetText());
  // Counts stand in widget order, not catalogue order: "001" belongs to item 5 and "002" to item
  // 0.
  EXPECT_EQ(counts, (Strings{"001", "002", "000", "000", "000", "000", "000", "000"}));
  EXPECT_EQ(screen.Widgets()[0]->displayName->GetText(), "Mop");
  EXPECT_EQ(screen.Widgets()[1]->displayName->GetText(), "Energy Drink");

  // Three to a row, and each shows its picture once it is loaded.
  for (size_t i = 0; i < screen.Widgets().size(); ++i) {
    // Whole-number division gives the row: widgets 0 to 2 are in row 0, 3 to 5 in row 1, and 6 and
    // 7 in row 2.
    EXPECT_EQ(screen.Widgets()[i]->Object().Parent(), screen.content->Child(i / 3)) << i;
  }
  auto& assets = Resolve<IAssetProvider>();
  const InventoryWidget& mop = *screen.Widgets()[0];
  const std::string picture = ItemCustomData::Of(mop.Item()).sprite;
  ASSERT_TRUE(FramesUntil([&] { return assets.IsLoaded(picture); }));
  // The widget may need one more frame after the picture is loaded to pick it up.
  Frames(1);
  EXPECT_EQ(mop.itemImage->sprite, assets.GetAsset<engine::Sprite>(picture));
}

TEST_F(InventoryScreenTest, TheItemsShakeWhileASlotWaitsAndStandStillWhenItEnds) {
  // Waiting can end in two ways, and both must leave the items in the same state. Running them in
  // turn on one screen also shows that the shaking can start again after it has been stopped.
  struct Case {
    const char* name;
    std::function<void(ISignalBus&)> end;
  };
  const Case cases[] = {
      {"cancelled", [](ISignalBus& bus) { bus.Fire(UISignals::CancelInventoryItemSelectionSignal{}); }},
      {"an item chosen", [](ISignalBus& bus) { bus.Fire(UISignals::OnInventoryItemSelectionSignal("0")); }},
  };
  InventoryUIPresenter& screen = OpenInventory();
  auto& tweens = Engine().Tweens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bus().Fire(UISignals::TriggerInventoryItemSelectionSignal{});
    // Tilts are added up over ten frames because a shaking item also passes through the upright
    // position, so a single frame could miss it. The sum only proves that something moved; the
    // loop after it checks each widget.
    int tilted = 0;
    for (int frame = 0; frame < 10; ++frame) {
      Frames(1);
      for (const InventoryWidget* widget : screen.Widgets()) tilted += Upright(*widget) ? 0 : 1;
    }
    EXPECT_GT(tilted, 0) << "nothing shook";
    for (const InventoryWidget* widget : screen.Widgets()) {
      EXPECT_TRUE(widget->Triggered());
      EXPECT_TRUE(tweens.IsTweening(&widget->Object()));
    }
    Seconds(3.5);  // past the first shake: it goes on
    for (const InventoryWidget* widget : screen.Widgets()) EXPECT_TRUE(tweens.IsTweening(&widget->Object()));

    c.end(Bus());
    // Checked with no frame in between: the signal itself must stop the tween and straighten the
    // items.
    for (const InventoryWidget* widget : screen.Widgets()) {
      EXPECT_FALSE(widget->Triggered());
      EXPECT_TRUE(Upright(*widget));
      EXPECT_FALSE(tweens.IsTweening(&widget->Object()));
    }
    // A few frames more, to see that nothing tilts the items again afterwards.
    Frames(3);
    for (const InventoryWidget* widget : screen.Widgets()) EXPECT_TRUE(Upright(*widget));
  }
}

TEST_F(InventoryScreenTest, TappingAnItemWhileASlotWaitsOffersItForTheSlot) {
  Buy({"5"});
  InventoryUIPresenter& screen = OpenInventory();
  RecordSelection();
  Bus().Fire(UISignals::TriggerInventoryItemSelectionSignal{});
  Frames(3);
  events.clear();
  // Item 5 is the only one in stock, so it is the first widget.
  Tap(screen.Widgets()[0]->Object());
  // The tap ends the waiting first and opens the pop-up last, so the items are already still when
  // the dialog appears.
  EXPECT_EQ(events, (Strings{"CancelInventoryItemSelection", "BUTTON_CLICK", "OPEN_POPUP"}));
  for (const InventoryWidget* widget : screen.Widgets()) {
    EXPECT_FALSE(widget->Triggered());
    EXPECT_TRUE(Upright(*widget));
  }
  engine::SceneObject* front = Scene().Roots().back();
  ASSERT_EQ(front->Name(), "ItemSelectPopUp");
  auto& select = *front->GetComponent<InventoryItemInfoPresenter>();
  EXPECT_EQ(select.headerText->GetText(), "Mop");
  EXPECT_EQ(select.infoText->GetText(), "Keeps the cabin floor spotless.");
  EXPECT_TRUE(select.HasAction());

  // Counted before the button is pressed, so that the flying copy can be recognised as the one
  // extra child.
  const size_t copies = screen.effects->ChildCount();
  Seconds(1.6);
  events.clear();
  Tap(select.buyButton->Object());
  // The choice is announced before the pop-up closes, and it carries the id of the tapped item.
  EXPECT_EQ(events, (Strings{"OnInventoryItemSelection 5", "BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
  ASSERT_EQ(screen.effects->ChildCount(), copies + 1) << "the mop flies off to the slot";
  engine::SceneObject& copy = *screen.effects->Children().back();
  // The copy is only for show and must remove itself once its flight is over.
  Seconds(2.1);
  EXPECT_TRUE(copy.IsDestroyed());
}

TEST_F(InventoryScreenTest, TappingAnItemOtherwiseShowsWhatItDoes) {
  InventoryUIPresenter& screen = OpenInventory();
  // Subscribed although no slot signal is expected: the exact lists below would show one if the
  // tap or the OK button sent it.
  RecordSelection();
  InventoryWidget& widget = *screen.Widgets()[0];
  events.clear();
  Tap(widget.Object());
  EXPECT_EQ(events, (Strings{"OPEN_POPUP"}));
  engine::SceneObject* front = Scene().Roots().back();
  ASSERT_EQ(front->Name(), "ItemInfoPopUp");
  auto& info = *front->GetComponent<InventoryItemInfoPresenter>();
  EXPECT_EQ(info.Item().ItemId, widget.ItemId());
  EXPECT_FALSE(info.HasAction());
  // This variant has no button for using the item, so its OK button is found by its path instead.
  EXPECT_EQ(info.buyButton, nullptr);
  Seconds(1.6);
  events.clear();
  Tap(*front->FindChild("Panel/Action"));  // OK
  EXPECT_EQ(events, (Strings{"BUTTON_CLICK", "PopUpClosed", "CLOSE_POPUP"}));
}

}  // namespace
