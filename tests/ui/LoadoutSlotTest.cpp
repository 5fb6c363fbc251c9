// The loadout slots over the inventory screen, on the real templates and
// the player data of the embedded backend's player: waiting for an item (one
// slot at a time), the pick stored in the player data and on the device,
// the clear button, and a kind the catalogue does not list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopScreenFixture.h"
#include "engine/device/IPreferences.h"
#include "engine/log/Log.h"
#include "services/IPlayerDataService.h"
#include "ui/inventory/ConsumableSlot.h"

namespace {

using Kinds = std::vector<ConsumableType>;

// Checks the four loadout slots together with the item widgets of the inventory screen.
// OpenSlots() opens the screen and remembers it for Shaking(), so it has to run before that
// helper. A tap makes a slot wait and the items shake; a selection signal then fills the waiting
// slot, and the result is compared in the player data, in the device preferences and on the slot
// itself. Player data meant to be on show is set before the screen opens.
class LoadoutSlotTest : public uitest::ShopScreenFixture {
 protected:
  std::vector<ConsumableSlot*> OpenSlots() {
    InventoryUIPresenter& screen = OpenInventory();
    widgets = &screen;
    std::vector<ConsumableSlot*> slots;
    // Template names count from 1 and the vector from 0, so slots[1] is "Loadout/Slot2".
    for (int i = 1; i <= 4; ++i) {
      engine::SceneObject* slot = screen.Object().FindChild("Loadout/Slot" + std::to_string(i));
      EXPECT_NE(slot, nullptr) << i;
      // A missing slot is kept as null, so the later ones hold their positions.
      slots.push_back(slot ? slot->GetComponent<ConsumableSlot>() : nullptr);
    }
    return slots;
  }

  // Returns a copy, so call it again after each action to see the change.
  Kinds Slots() { return Resolve<IPlayerDataService>().PlayerData()->ConsumableSlots; }
  // Changes the player data only; the device's copy is not written here.
  void SetSlots(Kinds kinds) { Resolve<IPlayerDataService>().PlayerData()->ConsumableSlots = std::move(kinds); }
  std::string OnDevice() { return Resolve<engine::IPreferences>().GetString("ItemSlots", ""); }
  // True only if every widget is triggered, so a false result does not prove that all of them are
  // still.
  bool Shaking() {
    for (const InventoryWidget* widget : widgets->Widgets()) {
      if (!widget->Triggered()) return false;
    }
    return true;
  }
  // The filled look needs all three conditions. False can also mean a half-changed slot, which is
  // why tests for the empty look check the plus as well.
  static bool ShowsKind(const ConsumableSlot& slot) {
    return slot.icon->Object().ActiveSelf() && slot.clearButton->ActiveSelf() && !slot.plus->ActiveSelf();
  }

  // Set by OpenSlots() and null until then; the screen is not owned here.
  InventoryUIPresenter* widgets = nullptr;
};

TEST_F(LoadoutSlotTest, OneSlotWaitsAtATimeAndThePickGoesIntoTheWaitingOne) {
  std::vector<ConsumableSlot*> slots = OpenSlots();
  for (const ConsumableSlot* slot : slots) {
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(ShowsKind(*slot));
    EXPECT_TRUE(slot->plus->ActiveSelf());
  }
  ConsumableSlot& first = *slots[0];
  ConsumableSlot& second = *slots[1];

  Tap(first.Object());
  EXPECT_TRUE(first.Triggered());
  EXPECT_TRUE(first.waiting->ActiveSelf());
  EXPECT_TRUE(Shaking());

  // The second slot takes over the waiting.
  Tap(second.Object());
  EXPECT_FALSE(first.Triggered());
  EXPECT_FALSE(first.waiting->ActiveSelf());
  EXPECT_TRUE(second.Triggered());
  EXPECT_TRUE(Shaking());

  // The signal carries the kind's number as text: "4" is GLUE.
  Bus().Fire(UISignals::OnInventoryItemSelectionSignal("4"));
  EXPECT_FALSE(second.Triggered());
  EXPECT_EQ(Slots(),
            (Kinds{ConsumableType::EMPTY, ConsumableType::GLUE, ConsumableType::EMPTY, ConsumableType::EMPTY}));
  // The device keeps the same four kinds as numbers in slot order, with -1 for EMPTY, so GLUE in
  // the second slot reads -1,4,-1,-1.
  EXPECT_EQ(OnDevice(), "{\"array\":[-1,4,-1,-1]}");
  EXPECT_EQ(second.Kind(), ConsumableType::GLUE);
  EXPECT_TRUE(ShowsKind(second));
  // The picture grows in after a moment.
  EXPECT_EQ(second.icon->Object().LocalScale().x, 0.0f);
  // Long enough for the picture to reach full size.
  Seconds(1.0);
  EXPECT_FLOAT_EQ(second.icon->Object().LocalScale().x, 1.0f);
  EXPECT_EQ(second.icon->sprite, Resolve<IAssetProvider>().GetAsset<engine::Sprite>("Sprites/Items/Glue.svg"));

  // A pick with no slot waiting changes no slot.
  Bus().Fire(UISignals::OnInventoryItemSelectionSignal("0"));
  EXPECT_EQ(Slots()[0], ConsumableType::EMPTY);
  EXPECT_EQ(Slots()[1], ConsumableType::GLUE);
}

TEST_F(LoadoutSlotTest, ASecondTapStopsTheWaitingAndTheItemsShakingAndClearEmptiesTheSlot) {
  SetSlots({ConsumableType::SKATES, ConsumableType::SKATES, ConsumableType::EMPTY, ConsumableType::EMPTY});
  std::vector<ConsumableSlot*> slots = OpenSlots();
  // Two slots may hold one kind.
  EXPECT_TRUE(ShowsKind(*slots[0]));
  EXPECT_TRUE(ShowsKind(*slots[1]));

  Tap(slots[2]->Object());
  EXPECT_TRUE(Shaking());
  Tap(slots[2]->Object());
  EXPECT_FALSE(slots[2]->Triggered());
  // Each widget is checked, since a negated Shaking() would pass with just one of them still.
  for (const InventoryWidget* widget : widgets->Widgets()) EXPECT_FALSE(widget->Triggered());
  Bus().Fire(UISignals::OnInventoryItemSelectionSignal("3"));
  EXPECT_EQ(Slots()[2], ConsumableType::EMPTY) << "it no longer waited";

  // Both of the first two slots hold SKATES. Clearing one must leave the other, so the device
  // reads -1,1,-1,-1.
  Tap(*slots[0]->clearButton);
  EXPECT_EQ(Slots()[0], ConsumableType::EMPTY);
  EXPECT_EQ(OnDevice(), "{\"array\":[-1,1,-1,-1]}");
  EXPECT_FALSE(ShowsKind(*slots[0]));
  EXPECT_TRUE(slots[0]->plus->ActiveSelf());
  EXPECT_FALSE(slots[0]->Triggered()) << "the clear button is no tap on the slot";
}

TEST_F(LoadoutSlotTest, AKindTheCatalogueDoesNotListShowsEmptyWithAWarning) {
  // 42 is cast into the enum to stand for a stored kind that has no catalogue entry.
  SetSlots({static_cast<ConsumableType>(42), ConsumableType::GLUE, ConsumableType::EMPTY, ConsumableType::EMPTY});
  // The sink must exist before the slots open, because the warning is logged while they are set
  // up.
  engine::CapturingLogSink log;
  std::vector<ConsumableSlot*> slots = OpenSlots();
  EXPECT_EQ(slots[0]->Kind(), ConsumableType::EMPTY);
  EXPECT_FALSE(ShowsKind(*slots[0]));
  // The unlisted kind empties its own slot only; its neighbour still shows GLUE.
  EXPECT_TRUE(ShowsKind(*slots[1]));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Loadout slot 0 holds item 42, which the catalogue does not list"));
}

}  // namespace
