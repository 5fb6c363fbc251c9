// The door buttons of the board, from the swap screen's template: the
// exit each controls, when one hides, the toggle a press fires (a close
// costs a swap, an opening gives nothing back) and the state it shows.
#include "DragFixture.h"
#include "assets/IAssetProvider.h"
#include "board/doors/DoorControlButton.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/ui/Button.h"
#include "simulation/grid/ExitMapTile.h"

namespace {

constexpr const char* HudKey = "UI/SwapModeUI.prefab";

// The subscription is made once the base fixture has built the signal bus, and it ends in the
// destructor body, which runs before the list and the bus are destroyed. Both calls need the same
// owner and tag.
class DoorButtons : public dragtest::DragFixture {
 protected:
  enum Tag { ToggleTag = 1 };

  DoorButtons() {
    Bus().Subscribe<CoreGameSignals::ToggleDoor>(
        this, ToggleTag, [this](const CoreGameSignals::ToggleDoor& s) { toggles.push_back(s); });
  }
  ~DoorButtons() override { Bus().Unsubscribe<CoreGameSignals::ToggleDoor>(this, ToggleTag); }

  // The screen is made once the level's map is active, as the phase screens are.
  engine::SceneObject& Screen(const nlohmann::json& level) {
    auto& assets = Services().Resolve<IAssetProvider>();
    // Loading is a routine, so it advances only as frames run; the expectation after three frames
    // confirms that the screen's template is there before an instance is asked for.
    Services().Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAssets({HudKey}));
    Frames(3);
    EXPECT_TRUE(assets.IsLoaded(HudKey));
    Select(level);
    // Asked for only after Select has made the map active; the frame that follows lets the new
    // screen run once before a test reads it.
    engine::SceneObject* screen = assets.GetAssetInstance(HudKey);
    Frames(1);
    return *screen;
  }
  static DoorControlButton& ButtonOf(engine::SceneObject& screen, const char* name) {
    return *screen.FindChild(name)->GetComponent<DoorControlButton>();
  }

  std::vector<CoreGameSignals::ToggleDoor> toggles;
};

// Turns the small cabin into one with an exit at each end of the aisle. SmallCabin pushes its
// aisle cells from y = 0 upwards, so element 0 is (3, 0); it is erased before the same cell is
// added as an exit, which keeps it from being both aisle and exit.
nlohmann::json TwoExits() {
  nlohmann::json level = dragtest::SmallCabin(2);
  level["GangwayFields"].erase(0);
  level["AvailableExits"].push_back(dragtest::Cell(3, 0));
  return level;
}

TEST_F(DoorButtons, EachButtonControlsTheExitOnItsSide) {
  engine::SceneObject& screen = Screen(TwoExits());
  DoorControlButton& up = ButtonOf(screen, "DoorUp");
  DoorControlButton& down = ButtonOf(screen, "DoorDown");
  ASSERT_NE(up.Control(), nullptr);
  EXPECT_EQ(up.Control()->ControlledExit(), (engine::Vector2{3, 8}));
  EXPECT_EQ(down.Control()->ControlledExit(), (engine::Vector2{3, 0}));
  EXPECT_TRUE(up.Object().ActiveSelf());
  EXPECT_TRUE(down.Object().ActiveSelf());
}

TEST_F(DoorButtons, WithOneExitAtTheTopOnlyTheUpButtonShows) {
  engine::SceneObject& screen = Screen(dragtest::SmallCabin(2));
  EXPECT_TRUE(ButtonOf(screen, "DoorUp").Object().ActiveSelf());
  EXPECT_FALSE(screen.FindChild("DoorDown")->ActiveSelf());
}

TEST_F(DoorButtons, PressingClosesAndOpensTheDoorAndShowsItsState) {
  engine::SceneObject& screen = Screen(TwoExits());
  DoorControlButton& down = ButtonOf(screen, "DoorDown");
  auto* icon = screen.FindChild("DoorDown/Icon")->GetComponent<engine::Image>();
  auto* label = screen.FindChild("DoorDown/Label")->GetComponent<engine::Text>();
  // A copy taken while the door is open, so that the sprite can be compared after the closing
  // press and again after the opening one.
  const engine::SpriteRef openIcon = icon->sprite;
  ASSERT_TRUE(openIcon);
  // The caption is the term of the door's state, translated when shown.
  EXPECT_EQ(down.openTerm, "door_rear_close");
  EXPECT_EQ(down.closedTerm, "door_rear_open");
  EXPECT_EQ(label->Term(), down.openTerm);

  // Click goes through the engine button, so the link from that button to DoorControlButton is
  // tested too, not only Press itself.
  down.Object().GetComponent<engine::Button>()->Click();
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_EQ(toggles[0].GridPosition, (engine::Vector2{3, 0}));
  EXPECT_EQ(toggles[0].Door, DoorControlDoor::DOWN);
  EXPECT_EQ(SoundsOf(UISignals::AudioSfxSignal::SFX::CLOSE_OPEN_DOOR), 1);
  auto* exit = dynamic_cast<ExitMapTile*>(Map().GetGridField(3, 0));
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->Closed());
  EXPECT_EQ(Map().UsedSwaps(), 1) << "a closed door costs a swap";
  EXPECT_TRUE(down.IsClosed());
  EXPECT_NE(icon->sprite, openIcon);
  EXPECT_EQ(label->Term(), down.closedTerm);
  EXPECT_FALSE(ButtonOf(screen, "DoorUp").IsClosed()) << "the other button's door is untouched";

  down.Object().GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(exit->Closed());
  // One closing and one opening leave the count at 1, not at 0 or 2.
  EXPECT_EQ(Map().UsedSwaps(), 1) << "opening gives nothing back";
  EXPECT_EQ(icon->sprite, openIcon);
  EXPECT_EQ(label->Term(), down.openTerm);
}

TEST_F(DoorButtons, ClosingIgnoresTheSwapBudget) {
  nlohmann::json level = TwoExits();
  // With a budget of 0 both presses still count, and the used swaps go to 2, above the total.
  level["TotalSwaps"] = 0;
  engine::SceneObject& screen = Screen(level);
  ButtonOf(screen, "DoorUp").Press();
  ButtonOf(screen, "DoorDown").Press();
  EXPECT_EQ(Map().UsedSwaps(), 2);
}

}  // namespace
