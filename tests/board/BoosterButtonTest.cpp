// The swap screen's booster buttons on the real template over the real
// board, with the consumable system of the composition and boosters bought
// on the embedded backend: what each button shows for its slot, a tap then
// a tap on a passenger, a second tap, a drag the cell refuses, and a button
// with no use left. Input goes through the engine as a finger's would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhaseScreenFixture.h"
#include "backend/IBackendClient.h"
#include "board/passenger/PassengerGridView.h"
#include "board/screens/ConsumableTrigger.h"
#include "board/views/MapView.h"
#include "consumables/IConsumableSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "services/CatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMapTile.h"

namespace {

using screentest::Cabin;
using Sfx = UISignals::AudioSfxSignal::SFX;

// Both passenger cells are filled by Show(), so one test can aim at two different targets.
const CellPosition Passenger{0, 5};
const CellPosition OtherPassenger{1, 5};
// Show() puts no passenger here, which makes it the cell where a passenger booster is refused.
const CellPosition Aisle{3, 4};

// Tests call SetSlots() before Show(), so that the slots are filled when the screen and its
// buttons are made. Signals are recorded after Show(), which keeps those of the set-up out of the
// counts.
class BoosterButtonTest : public screentest::PhaseScreenFixture {
 protected:
  void SetUp() override {
    LogIn();
    // A failed assertion inside LogIn() returns from LogIn() alone. Without this check the
    // purchases below would go on with no player logged in.
    if (HasFatalFailure()) return;
    // The result is dropped: resolving is what brings the system into being, and it has to be
    // there before a button is tapped.
    Services().Resolve<IConsumableSystem>();  // made with the core game states in the game
    // The counts are picked for the display test: 4 needs a leading zero, 12 does not.
    Buy("2", 500, 4);                         // headphones
    Buy("4", 700, 12);                        // glue
  }

  void SetSlots(std::vector<ConsumableType> slots) {
    Services().Resolve<IPlayerDataService>().PlayerData()->ConsumableSlots = std::move(slots);
  }

  // The level, its board and the swap screen with its four buttons.
  void Show() {
    Select(Cabin(3, 1, {{Passenger.x, Passenger.y, false}, {OtherPassenger.x, OtherPassenger.y, false}, {5, 5, true}}));
    BuildBoard();
    StartDragDrop();
    screen = &MakeScreen(screentest::SwapScreen);
    // Keeps a second Show() from leaving pointers to the previous screen's buttons in the list.
    buttons.clear();
    for (int i = 1; i <= 4; ++i) {
      // The template counts from 1 and the vector from 0, so Booster1 is buttons[0].
      auto* object = screen->FindChild("BottomBar/Boosters/Booster" + std::to_string(i));
      ASSERT_NE(object, nullptr) << i;
      buttons.push_back(object->GetComponent<ConsumableTrigger>());
    }
    Frames(5);  // the pictures load
  }

  // Pays in just the coins needed, then buys one unit per request. Buy("2", 500, 4) adds 2000
  // coins and sends four purchases. The last check compares the whole stock with `count`, so the
  // item must not have been owned before.
  void Buy(const std::string& id, int price, int count) {
    auto& inventory = Services().Resolve<IInventoryService>();
    bool added = false;
    inventory.IncreaseAirCoins(price * count, [&] { added = true; });
    // Answers arrive while frames run. The limit of ten turns a missing answer into a failed
    // assertion instead of a hang.
    for (int i = 0; i < 10 && !added; ++i) Frames(1);
    ASSERT_TRUE(added);
    auto& backend = Services().Resolve<IBackendClient>();
    for (int i = 0; i < count; ++i) {
      bool answered = false;
      backend.PurchaseItem(
          PurchaseItemRequest{CatalogService::CatalogVersion, id, price, "AC", std::nullopt},
          [&](const PurchaseItemResult&) { answered = true; },
          [&](const BackendError& error) {
            // An error also counts as an answer, so that the wait below ends at once.
            ADD_FAILURE() << error.ErrorMessage;
            answered = true;
          });
      for (int f = 0; f < 10 && !answered; ++f) Frames(1);
    }
    bool loaded = false;
    // The purchases went straight to the backend, past the inventory service, whose counts are
    // therefore loaded anew.
    inventory.LoadInventory([&] { loaded = true; });
    for (int i = 0; i < 10 && !loaded; ++i) Frames(1);
    ASSERT_EQ(inventory.GetItemRemainingUses(id), count);
  }

  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. The result is used
  // directly as a touch position.
  static engine::Vector2 CentreOf(const engine::SceneObject& object) {
    engine::Vector2 corners[4];
    object.Rect()->WorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }

  // The frame between press and lift lets the engine handle them separately, as with a real
  // finger.
  void TapAt(engine::Vector2 at) {
    Engine().PushInput(engine::InputEvent::Down(0, at));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Up(0, at));
    Frames(1);
  }

  // A finger from the button onto the cell, `hover` called on the way.
  void DragOnto(const ConsumableTrigger& button, CellPosition cell, const std::function<void()>& hover = {}) {
    const engine::Vector2 from = CentreOf(button.Object());
    // ScreenOf turns the cell into a touch position, so both ends of the drag are in the same
    // coordinates.
    const engine::Vector2 to = ScreenOf(cell.x, cell.y);
    Engine().PushInput(engine::InputEvent::Down(0, from));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      // Moves in sixths of the way, one a frame. From x 60 to x 120 the finger passes 70, 80, 90,
      // 100 and 110, and the last move lands exactly on the target.
      Engine().PushInput(engine::InputEvent::Move(0, from + (to - from) * (static_cast<float>(i) / 6.0f)));
      Frames(1);
    }
    // Called with the finger still down on the target; an empty function is skipped.
    if (hover) hover();
    Engine().PushInput(engine::InputEvent::Up(0, to));
    Frames(1);
  }

  int Uses(const std::string& id) { return Services().Resolve<IInventoryService>().GetItemRemainingUses(id); }
  // The cell must hold an active entity, since the result is dereferenced without a check.
  IGridEntity& At(CellPosition cell) { return *Map().GetGridField(cell)->ActiveEntity(); }
  // Matches by address, so it finds the view of this very entity and not of an equal one. Without
  // such a view the result is null.
  PassengerGridView* ViewOf(const IGridEntity& entity) {
    for (auto* view : board->Object().GetComponentsInChildren<PassengerGridView>()) {
      if (view->ObservedEntity() == &entity) return view;
    }
    return nullptr;
  }
  static int Count(const std::vector<UISignals::AudioSfxSignal>& sounds, Sfx sfx) {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.sfx == sfx; }));
  }

  engine::SceneObject* screen = nullptr;
  std::vector<ConsumableTrigger*> buttons;
};

TEST_F(BoosterButtonTest, EachButtonShowsItsSlotsBoosterAndTheUsesLeftInTwoDigits) {
  SetSlots({ConsumableType::HEADPHONES, ConsumableType::GLUE, ConsumableType::SKATES, ConsumableType::EMPTY});
  Show();
  // `tappable` and `active` differ on purpose: a booster with no use left still takes a tap, which
  // leads to the store, while an empty slot takes none.
  struct Row {
    const char* what;
    ConsumableType type;
    bool tappable;
    bool active;
    const char* count;  // null: no count shown
    bool plus;
    bool empty;
    float alpha;  // of the picture; 0: no picture
  };
  // Headphones and glue were bought in SetUp; skates were not, which gives the row with the plus
  // sign and the picture at half strength.
  const Row rows[] = {{"four uses", ConsumableType::HEADPHONES, true, true, "04", false, false, 1.0f},
                      {"twelve uses", ConsumableType::GLUE, true, true, "12", false, false, 1.0f},
                      {"none left", ConsumableType::SKATES, true, false, nullptr, true, false, 0.5f},
                      {"an empty slot", ConsumableType::EMPTY, false, false, nullptr, false, true, 0.0f}};
  for (size_t i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    const ConsumableTrigger& button = *buttons[i];
    SCOPED_TRACE(row.what);
    EXPECT_EQ(button.Type(), row.type);
    EXPECT_EQ(button.button->interactable, row.tappable);
    EXPECT_EQ(button.Active(), row.active);
    EXPECT_EQ(button.quantity->Object().ActiveSelf(), row.count != nullptr);
    EXPECT_EQ(button.circle->ActiveSelf(), row.count != nullptr);
    // The text is compared just where a count is shown; a hidden label may hold anything.
    if (row.count) {
      EXPECT_EQ(button.quantity->GetText(), row.count);
    }
    EXPECT_EQ(button.plus->ActiveSelf(), row.plus);
    EXPECT_EQ(button.empty->ActiveSelf(), row.empty);
    EXPECT_EQ(button.image->Object().ActiveSelf(), row.alpha > 0.0f);
    if (row.alpha > 0.0f) {
      EXPECT_FLOAT_EQ(button.image->color.a, row.alpha);
    }
  }
  // The picture is the catalogue item's.
  EXPECT_EQ(buttons[0]->image->sprite, Assets().GetAsset<engine::Sprite>("Sprites/Items/Headphones.svg"));

  // An inventory update refreshes every count: a bought pair of skates.
  Buy("1", 600, 1);
  // Buy() has already loaded the inventory; these frames give the buttons time to follow it.
  Frames(2);
  EXPECT_TRUE(buttons[2]->Active());
  EXPECT_EQ(buttons[2]->quantity->GetText(), "01");
  EXPECT_FALSE(buttons[2]->plus->ActiveSelf());

  // Two digits are the least, not the most: 7 is padded to 07, while 123 keeps all three.
  for (const auto& [uses, text] : std::vector<std::pair<int, std::string>>{{0, "00"}, {7, "07"}, {123, "123"}}) {
    EXPECT_EQ(ConsumableTrigger::TwoDigits(uses), text);
  }
}

TEST_F(BoosterButtonTest, ASlotWhoseKindTheCatalogueDropsIsShownEmptyWithAWarning) {
  // A number outside the catalogue stands in for a booster that was once chosen and is no longer
  // offered.
  SetSlots({static_cast<ConsumableType>(99), ConsumableType::EMPTY, ConsumableType::EMPTY, ConsumableType::EMPTY});
  // Must exist before Show(), because the warning is written while the buttons are being set up.
  engine::CapturingLogSink log;
  Show();
  EXPECT_EQ(buttons[0]->Type(), ConsumableType::EMPTY);
  EXPECT_FALSE(buttons[0]->button->interactable);
  EXPECT_TRUE(buttons[0]->empty->ActiveSelf());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds item 99, which the catalogue does not list"));
}

TEST_F(BoosterButtonTest, ATapThenATapOnAPassengerAppliesOneUseAndEveryButtonAnswers) {
  SetSlots({ConsumableType::HEADPHONES, ConsumableType::GLUE, ConsumableType::EMPTY, ConsumableType::EMPTY});
  Show();
  // Recorded from before the first tap; the reference goes on filling as later signals arrive, so
  // one list serves all the checks below.
  auto& applied = Record<CoreGameSignals::ConsumableItemApplied>();
  auto& sounds = Record<UISignals::AudioSfxSignal>();
  IGridEntity& passenger = At(Passenger);

  // This selects the booster without applying it. The lift of the same tap must not be taken for
  // the choice of a target.
  TapAt(CentreOf(buttons[0]->Object()));
  EXPECT_TRUE(buttons[0]->Triggered());
  EXPECT_TRUE(buttons[0]->selected->ActiveSelf());
  EXPECT_EQ(Count(sounds, Sfx::ITEM_CLICK), 1);
  EXPECT_TRUE(applied.empty()) << "the selecting tap's own lift applies nothing";

  // The second tap names the target, and applying happens here.
  TapAt(ScreenOf(Passenger.x, Passenger.y));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].Type, ConsumableType::HEADPHONES);
  EXPECT_EQ(passenger.PowerUps(), std::vector<ConsumableType>{ConsumableType::HEADPHONES});
  // Four, since the two buttons with empty slots answer the signal as well.
  EXPECT_EQ(Count(sounds, Sfx::ITEM_SWIPE), 4) << "each button plays the apply sound once";
  for (const ConsumableTrigger* button : buttons) EXPECT_FALSE(button->Triggered());
  EXPECT_FALSE(buttons[0]->selected->ActiveSelf());
  // Gives the used-up booster time to reach the inventory and the label; the count goes from 4 to
  // 3.
  Frames(5);
  EXPECT_EQ(Uses("2"), 3);
  EXPECT_EQ(buttons[0]->quantity->GetText(), "03");
}

TEST_F(BoosterButtonTest, ASecondTapTakesTheSelectionBack) {
  SetSlots({ConsumableType::HEADPHONES, ConsumableType::EMPTY, ConsumableType::EMPTY, ConsumableType::EMPTY});
  Show();
  auto& cancels = Record<CoreGameSignals::CancelConsumableItem>();
  auto& applied = Record<CoreGameSignals::ConsumableItemApplied>();
  TapAt(CentreOf(buttons[0]->Object()));
  TapAt(CentreOf(buttons[0]->Object()));
  EXPECT_EQ(cancels.size(), 1u);
  EXPECT_FALSE(buttons[0]->Triggered());
  // With the selection taken back, a tap on the passenger must have no effect. This catches a
  // button that looks released while the system still holds its booster.
  TapAt(ScreenOf(Passenger.x, Passenger.y));
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(At(Passenger).PowerUps().empty());
}

TEST_F(BoosterButtonTest, ADraggedBoosterMarksThePassengerBelowAndADropItRefusesFliesBack) {
  SetSlots({ConsumableType::HEADPHONES, ConsumableType::EMPTY, ConsumableType::EMPTY, ConsumableType::EMPTY});
  Show();
  auto& cancels = Record<CoreGameSignals::CancelConsumableItem>();
  auto& sounds = Record<UISignals::AudioSfxSignal>();
  ConsumableTrigger& button = *buttons[0];
  PassengerGridView* target = ViewOf(At(Passenger));
  ASSERT_NE(target, nullptr);

  // Over a passenger on the way: the copy is lifted and the passenger enlarged.
  const engine::Vector2 from = CentreOf(button.Object());
  const engine::Vector2 over = ScreenOf(Passenger.x, Passenger.y);
  // Sent by hand instead of with DragOnto(), because the finger has to stay down over the
  // passenger and then move on to the aisle.
  Engine().PushInput(engine::InputEvent::Down(0, from));
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    Engine().PushInput(engine::InputEvent::Move(0, from + (over - from) * (static_cast<float>(i) / 6.0f)));
    Frames(1);
  }
  ASSERT_NE(button.DraggedCopy(), nullptr);
  // It grows with a bounce to one and a half times the picture in 0.5 s.
  Frames(12);
  // Checked once the bounce has settled; earlier the scale may lie to either side of the final
  // value.
  EXPECT_FLOAT_EQ(button.DraggedCopy()->LocalScale().x, ConsumableTrigger::DragScale);
  EXPECT_TRUE(button.Dragging());
  EXPECT_FALSE(button.Triggered()) << "a drag is no tap";
  // On its own layer, looked up by name.
  EXPECT_EQ(button.DraggedCopy()->Layer(), engine::Layers::Index(ConsumableTrigger::DraggedObjectsLayer));
  EXPECT_EQ(button.Highlighted(), target);
  EXPECT_TRUE(target->IsScaledUp());
  // Picking up by drag makes the same single click as selecting by tap.
  EXPECT_EQ(Count(sounds, Sfx::ITEM_CLICK), 1);

  // Then onto the aisle, which no passenger booster takes.
  const engine::Vector2 aisle = ScreenOf(Aisle.x, Aisle.y);
  Engine().PushInput(engine::InputEvent::Move(0, aisle));
  Frames(1);
  // Leaving the passenger must undo the highlight, or the view would stay enlarged after the
  // finger has gone.
  EXPECT_FALSE(target->IsScaledUp());
  // Kept apart because the button lets go of the copy at the end of the flight, and the checks
  // below still ask about it.
  engine::SceneObject* copy = button.DraggedCopy();
  Engine().PushInput(engine::InputEvent::Up(0, aisle));
  Frames(1);
  EXPECT_EQ(cancels.size(), 1u);
  // As with the apply sound, all four buttons answer the cancelling, the three with empty slots
  // included.
  EXPECT_EQ(Count(sounds, Sfx::UNDO_MOVE), 4);
  EXPECT_FALSE(copy->IsDestroyed()) << "it flies back first";
  // One frame after the lift the copy must still be far from its button, which shows that it did
  // not jump back.
  EXPECT_GT((CentreOf(*copy) - from).Length(), 100.0f);
  Frames(12);  // 0.4 s: nearly home, shrinking
  EXPECT_LT((CentreOf(*copy) - from).Length(), 10.0f);
  EXPECT_LT(copy->LocalScale().x, ConsumableTrigger::DragScale);
  Frames(8);  // past 0.5 s: shrunk and gone
  EXPECT_TRUE(copy->IsDestroyed());
  EXPECT_EQ(button.DraggedCopy(), nullptr);
  Frames(5);
  // A refused drop costs no use: the stock is still the four bought in SetUp.
  EXPECT_EQ(Uses("2"), 4);
  EXPECT_EQ(button.quantity->GetText(), "04");
  EXPECT_TRUE(At(Passenger).PowerUps().empty());

  // A drop onto the other passenger applies it; the copy shrinks away there.
  DragOnto(button, OtherPassenger);
  // Dragging the same button again also shows that the refused drop left it ready for use.
  EXPECT_EQ(At(OtherPassenger).PowerUps(), std::vector<ConsumableType>{ConsumableType::HEADPHONES});
  // Long enough for the copy to shrink away and for the use to be booked, so the stock is now 3.
  Frames(20);
  EXPECT_EQ(button.DraggedCopy(), nullptr);
  EXPECT_EQ(Uses("2"), 3);
}

TEST_F(BoosterButtonTest, AButtonWithNoUseLeftOpensTheItemStore) {
  SetSlots({ConsumableType::SKATES, ConsumableType::EMPTY, ConsumableType::EMPTY, ConsumableType::EMPTY});
  // Loaded ahead of the tap, since this test has no swap state running to do it.
  Run(Assets().LoadAsset("UI/ShopPopUp.prefab"));  // the swap state loads it
  Show();
  auto& shops = Record<UISignals::ShowShopPopUp>();
  auto& selections = Record<CoreGameSignals::SelectConsumableItem>();
  TapAt(CentreOf(buttons[0]->Object()));
  ASSERT_EQ(shops.size(), 1u);
  EXPECT_EQ(shops[0].tab, StoreId::ItemStore);
  EXPECT_FALSE(shops[0].pause);
  // The tap must lead to the store instead of a selection, or a later tap on a passenger could
  // apply a booster that is not owned.
  EXPECT_TRUE(selections.empty());
  // An empty slot's button takes no tap at all.
  TapAt(CentreOf(buttons[1]->Object()));
  // Still the one request from the first button, so the empty slot added none.
  EXPECT_EQ(shops.size(), 1u);
  EXPECT_TRUE(selections.empty());
}

}  // namespace
