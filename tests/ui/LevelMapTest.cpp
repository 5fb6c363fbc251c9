// The level map in the whole game, headless: what each level widget shows
// for the player's progress, the list centred on the current level, the
// lock's break-away only on a fresh unlock, the level pop-ups and the level
// start through them (the energy gate, the level's text, the swap state).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelMapFixture.h"
#include "ads/IAdsProvider.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "flow/states/CoreGameSwapState.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "signals/values/PlayerData.h"
#include "ui/IPopUpManager.h"
#include "ui/map/LevelSelectPopUIPresenter.h"
#include "ui/map/LevelWidgetView.h"
#include "ui/map/LockWidget.h"
#include "ui/map/MapSelectionButtonPresenter.h"
#include "ui/map/MapSelectionUIPresenter.h"
#include "ui/map/ModuleView.h"
#include "ui/popups/EnergyPopUIPresenter.h"
#include "ui/widgets/PuzzleRewardWidget.h"

namespace {

using uitest::LevelMapFixture;
using Strings = std::vector<std::string>;

// Cleared(25, 2) gives 25 twos and a final 0, 26 entries in all, which makes level 25 the current
// one. Without the final 0 the list holds cleared levels only, as when no further level is left to
// reach.
std::vector<int> Cleared(int levels, int stars, bool withCurrent = true) {
  std::vector<int> list(static_cast<size_t>(levels), stars);
  if (withCurrent) list.push_back(0);
  return list;
}

// Files count from one and levels from zero, so LevelFile(5) is the text of level 4. A file that
// can't be opened gives an empty string.
std::string LevelFile(int number) {
  std::ifstream in(std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_" + std::to_string(number) + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Null counts as not shown, and an active object under an inactive parent does too.
bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

int StarsShown(const LevelWidgetView& widget) {
  int count = 0;
  // Goes through Shown, so a star switched on inside a hidden parent is not counted.
  for (const engine::Image* star : widget.stars) count += Shown(&star->Object()) ? 1 : 0;
  return count;
}

class LevelMap : public LevelMapFixture {
 protected:
  // A tap on the level's badge, where a finger presses it.
  void TapLevel(int level) { Tap(Widget(level).badge->Object()); }
  // Compares heights only, in screen units, since the list is centred vertically while the levels
  // wind from side to side.
  float DistanceFromMiddle(int level) { return std::abs(Middle(Widget(level).Object()).y - ViewportMiddle().y); }
  void ConsumeAllEnergy() {
    auto& inventory = Resolve<IInventoryService>();
    while (inventory.GetCurrencyValue(CurrencyType::Energy) > 0) {
      // The amount is read anew on each pass and the next signal waits until it has dropped, so no
      // consumption is fired while the one before is still under way. A failed ASSERT leaves only
      // this helper, not the test that called it.
      const int before = inventory.GetCurrencyValue(CurrencyType::Energy);
      Bus().Fire(MetaGameSignals::ConsumeEnergy{});
      ASSERT_TRUE(FramesUntil([&] { return inventory.GetCurrencyValue(CurrencyType::Energy) < before; }));
    }
  }
};

// -- What the widgets show ------------------------------------------------------------

struct LevelLook {
  // Counted from zero, like the index Widget takes.
  int level;
  bool locked;
  int stars;      // shown
  bool frontier;  // the avatar and the highlight
  // Kept apart from the frontier because the two can differ: with the tower at 0 and 22 entries,
  // level 19 carries the avatar while level 21 is current.
  bool current;
};

// One state of the player data and the widgets worth checking for it, mostly the levels on either
// side of a boundary.
struct ProgressCase {
  const char* name;
  // One entry for each level reached, so the last index is normally the current level. With 61
  // entries that index would be 60, past the last level, and the test expects level 59 instead.
  std::vector<int> levelStars;
  int tower;
  std::vector<LevelLook> looks;
};

// Each case writes its progress and then enters a fresh map, because the widgets are compared with
// the data the map was made from. The unlock flag stays false throughout, so no lock is caught
// halfway through its break-away and a lock is shown exactly when its level is locked.
TEST_F(LevelMap, EachLevelShowsWhatTheProgressSays) {
  const std::vector<ProgressCase> cases = {
      {"a new player", {0}, 2, {{0, false, 0, true, true}, {1, true, 0, false, false}, {59, true, 0, false, false}}},
      {"three levels cleared",
       {3, 2, 1, 0},
       2,
       {{0, false, 3, false, false},
        {1, false, 2, false, false},
        {2, false, 1, false, false},
        {3, false, 0, true, true},
        {4, true, 0, false, false}}},
      {"all sixty open", Cleared(60, 3, false), 2, {{58, false, 3, false, false}, {59, false, 3, true, true}}},
      {"more entries than levels",
       Cleared(61, 2, false),
       2,
       {{58, false, 2, false, false}, {59, false, 2, true, true}}},
      // With the tower at 0 only 20 levels are playable: the 22nd level
      // reached is current but locked, and the last open one carries the pin.
      {"the tower holds the player back",
       Cleared(21, 3),
       0,
       {{19, false, 3, true, false}, {20, true, 0, false, false}, {21, true, 0, false, true}}},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetProgress(c.levelStars, c.tower);
    MapSelectionUIPresenter& map = EnterMap();
    int widgets = 0;
    for (ModuleView* module : map.Modules()) widgets += static_cast<int>(module->Widgets().size());
    // The number of widgets doesn't follow the progress: a new player and one with 61 entries both
    // get 60.
    EXPECT_EQ(widgets, 60);
    for (const LevelLook& look : c.looks) {
      SCOPED_TRACE("level " + std::to_string(look.level));
      LevelWidgetView& widget = Widget(look.level);
      EXPECT_EQ(widget.level, look.level);
      EXPECT_EQ(widget.locked, look.locked);
      EXPECT_EQ(Shown(&widget.lockWidget->Object()), look.locked);
      EXPECT_EQ(StarsShown(widget), look.stars);
      EXPECT_EQ(Shown(widget.avatarWidget), look.frontier);
      EXPECT_EQ(Shown(widget.particle), look.frontier);
      // Checked separately from the avatar, so a current level beyond the tower's limit still has
      // to report itself as current.
      EXPECT_EQ(widget.IsCurrent(), look.current);
      // Locked is decided before current: level 21 in the tower case is both, and must wear the
      // locked badge.
      EXPECT_EQ(widget.badge->sprite, look.locked    ? widget.lockedBadge
                                      : look.current ? widget.currentBadge
                                                     : widget.openBadge);
    }
  }
}

// The order is checked twice, by position on screen and by sibling index, since the list lays its
// modules out from the top while the levels count from the bottom.
TEST_F(LevelMap, LevelsAreNumberedAlongOnePathFromTheBottomModuleUp) {
  SetProgress({3, 0});
  MapSelectionUIPresenter& map = EnterMap();
  SettleMap();
  // Level 7 is flight 0008, read 8 on its badge.
  EXPECT_EQ(Widget(7).levelNumberText->GetText(), "0008");
  // The same level is written in two forms, padded to four digits on the widget and plain on the
  // badge; both are one above the zero-based index.
  EXPECT_EQ(Widget(7).badgeNumberText->GetText(), "8");
  EXPECT_EQ(Widget(0).levelNumberText->GetText(), "0001");
  EXPECT_EQ(Widget(59).levelNumberText->GetText(), "0060");
  // Each level lies above the one before: the modules stack from the bottom up.
  for (int level = 1; level < 60; ++level) {
    // Runs across module borders as well, so a module stacked in the wrong place fails at its
    // first or last level.
    EXPECT_GT(Middle(Widget(level).Object()).y, Middle(Widget(level - 1).Object()).y) << level;
  }
  for (size_t i = 1; i < map.Modules().size(); ++i) {
    // A later module has a smaller sibling index, which leaves module 0 last in the list and so at
    // the bottom.
    EXPECT_LT(map.Modules()[i]->Object().SiblingIndex(), map.Modules()[i - 1]->Object().SiblingIndex())
        << "module " << i << " comes before module " << i - 1 << " in the list";
  }
  // The aircraft take the colour of their module, in the orientation authored.
  const std::vector<engine::SpriteRef> LevelWidgetView::*sets[] = {
      &LevelWidgetView::blueSprites,   &LevelWidgetView::greenSprites, &LevelWidgetView::redSprites,
      &LevelWidgetView::orangeSprites, &LevelWidgetView::blueSprites,  &LevelWidgetView::greenSprites};
  // Four colours serve six modules: modules 4 and 5 take blue and green again. The table holds
  // pointers to members, so each widget is compared with its own sprite lists.
  for (int module = 0; module < 6; ++module) {
    const ModuleView& view = *map.Modules()[static_cast<size_t>(module)];
    for (size_t k = 0; k < view.Widgets().size(); ++k) {
      const LevelWidgetView& widget = *view.Widgets()[k];
      // Widget k is paired with layout entry k of the same module, and that entry's orientation
      // picks the sprite within the module's colour.
      const MapWidget& authored = view.Layout(module)[k];
      ASSERT_NE(widget.Plane(), nullptr);
      EXPECT_EQ(widget.Plane()->sprite, (widget.*sets[module])[static_cast<size_t>(authored.aircraftWidgetOrientation)])
          << "level " << widget.level;
      EXPECT_TRUE(Shown(&widget.Plane()->Object()));
    }
  }
}

// -- Centring ---------------------------------------------------------------------------

TEST_F(LevelMap, TheListOpensCentredOnTheCurrentLevelAndReCentresOnRequest) {
  struct Case {
    const char* name;
    std::vector<int> levelStars;
    // The level expected in the middle: 25 twos and a 0 make it 25, and sixty cleared levels
    // without a 0 make it 59.
    int current;
  };
  const std::vector<Case> cases = {{"the first level", {0}, 0},
                                   {"a level mid-way", Cleared(25, 2), 25},
                                   {"the last level", Cleared(60, 3, false), 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetProgress(c.levelStars);
    MapSelectionUIPresenter& map = EnterMap();
    // Has to be read before SettleMap, which runs until the fade is over.
    EXPECT_LT(map.canvasGroup->alpha, 0.5f) << "still fading in after its first frame";
    // Compares addresses: the map must aim at this very widget's object, not at one that happens
    // to stand in the same place.
    EXPECT_EQ(map.currentLevelTransform, &Widget(c.current).Object());
    SettleMap();
    EXPECT_LT(DistanceFromMiddle(c.current), 2.0f);
    EXPECT_FLOAT_EQ(map.canvasGroup->alpha, 1.0f);

    // Scrolled away, the overlay's re-centre brings the level back.
    map.scrollRect->SetNormalizedPosition({0.0f, c.current < 30 ? 1.0f : 0.0f});
    Frames(1);
    // Levels 0 and 25 are scrolled to position 1 and level 59 to 0, the end farther from each.
    // Without this check the re-centre test below could pass on a list that had never moved.
    EXPECT_GT(DistanceFromMiddle(c.current), 500.0f);
    Bus().Fire(UISignals::ReCenterMapSelectionSignal{});
    SettleMap();
    EXPECT_LT(DistanceFromMiddle(c.current), 2.0f);
  }
}

// -- The lock's break-away ---------------------------------------------------------------

TEST_F(LevelMap, TheLockBreaksAwayOnlyOnAFreshUnlock) {
  // The flag asks for the break-away, but the level must also be open. The three cases are flag
  // and open, open without the flag, and flag but still locked.
  struct Case {
    const char* name;
    std::vector<int> levelStars;
    int tower;
    bool levelUnlocked;
    int level;  // the current one
    bool breaksAway;
    // The flag expected in the player data at the end: cleared once the break-away has played,
    // kept while the tower still locks the level.
    bool unlockedAfter;
  };
  const std::vector<Case> cases = {
      {"a level just unlocked", {3, 0}, 2, true, 1, true, false},
      {"a level reached before", {3, 0}, 2, false, 1, false, false},
      // Reached, but beyond the tower's limit: still locked, the flag waits.
      {"a level the tower still locks", Cleared(20, 3), 0, true, 20, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetProgress(c.levelStars, c.tower, c.levelUnlocked);
    MapSelectionUIPresenter& map = EnterMap();
    LevelWidgetView& widget = Widget(c.level);
    LockWidget& lock = *widget.lockWidget;
    // EnterMap has run just one frame since the map appeared, so the break-away is seen near its
    // start.
    EXPECT_EQ(lock.IsUnlocking(), c.breaksAway);
    if (c.breaksAway) {
      EXPECT_TRUE(Shown(&lock.Object()));
      EXPECT_FALSE(Shown(widget.avatarWidget)) << "the pin waits for the lock";
      EXPECT_FALSE(Shown(widget.particle));
      // Measured against the widget and not the screen, because the list is still scrolling to its
      // centre; that movement shifts both and cancels out.
      const float lockAbove = Middle(lock.Object()).y - Middle(widget.Object()).y;
      // Read before the drop changes it, as the starting height for the expected fall.
      const float lockAnchoredY = lock.Object().Rect()->anchoredPosition.y;
      // The avatar pops up after the lock has gone, so both lengths are added, with 0.2 seconds to
      // spare.
      Seconds(LockWidget::UnlockSeconds() + LevelWidgetView::AvatarPopSeconds + 0.2);
      EXPECT_FALSE(lock.IsUnlocking());
      EXPECT_FALSE(Shown(&lock.Object()));
      // It fell in front of the whole list, by the drop's length on the canvas.
      EXPECT_EQ(lock.Object().Parent(), map.content);
      const float canvasScale = Engine().GetScene().CanvasScale();
      const float fall = lockAbove - (Middle(lock.Object()).y - Middle(widget.Object()).y);
      // Anchored positions are in canvas units and Middle is in screen units, hence the scale: a
      // drop of 100 units at a scale of 0.5 would be 50 on screen.
      EXPECT_NEAR(fall, (lockAnchoredY - LockWidget::DropTo) * canvasScale, 1.0f);
      EXPECT_TRUE(Shown(widget.avatarWidget));
      // The pop has ended at full size, not partway through its growth.
      EXPECT_FLOAT_EQ(widget.avatarWidget->LocalScale().x, 1.0f);
      EXPECT_TRUE(Shown(widget.particle));
    } else {
      // Without a break-away the lock simply follows the level's state: hidden on the open level,
      // shown on the one the tower holds back.
      EXPECT_EQ(Shown(&lock.Object()), widget.locked);
    }
    EXPECT_EQ(Progress().LevelUnlocked, c.unlockedAfter);
  }
}

// Progress is set once for both maps. The second entry goes by the hub and reads whatever the
// first map left in the player data, so setting it again in between would defeat the test.
TEST_F(LevelMap, AnUnlockSeenOnceIsNotPlayedByTheNextMap) {
  SetProgress({3, 0}, 2, true);
  EnterMap();
  Seconds(LockWidget::UnlockSeconds() + 0.2);
  EXPECT_FALSE(Progress().LevelUnlocked);
  EnterMap();
  // Fetched again after the second EnterMap, since the widgets belong to the newly made map.
  const LevelWidgetView& widget = Widget(1);
  EXPECT_FALSE(widget.lockWidget->IsUnlocking());
  EXPECT_FALSE(Shown(&widget.lockWidget->Object()));
  EXPECT_TRUE(Shown(widget.avatarWidget));
}

// -- The level pop-ups --------------------------------------------------------------------

TEST_F(LevelMap, AnOpenLevelsPopUpShowsItsNumberAndRewards) {
  // Nine entries: level 7 has two stars and level 8 is the current one, so the tapped level is
  // open and partly rewarded.
  SetProgress({3, 3, 3, 3, 3, 3, 3, 2, 0});
  EnterMap();
  SettleMap();
  TapLevel(7);
  auto* popUp = Front<LevelSelectPopUIPresenter>();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->Object().Name(), "SelectLevelPopUp");
  EXPECT_EQ(popUp->level, 7);
  EXPECT_EQ(popUp->header->GetText(), "Level 8");
  EXPECT_EQ(popUp->baseRewards->GetText(), "320");  // level 7, one star
  const auto& rewards = popUp->RewardWidgets();
  ASSERT_EQ(rewards.size(), 3u);
  // Two stars earned: the first two rewards are collected; the third is the
  // level's catalogue item.
  EXPECT_EQ(rewards[0]->Quantity, 320);
  EXPECT_EQ(rewards[1]->Quantity, 480);
  EXPECT_TRUE(Shown(&rewards[0]->checkmark->Object()));
  EXPECT_TRUE(Shown(&rewards[1]->checkmark->Object()));
  EXPECT_FALSE(Shown(&rewards[2]->checkmark->Object()));
  // Catalogue ids count from one, so level 7 has the item puzzle_level8.
  const CatalogItem* item = Resolve<ICatalogService>().GetCatalogItembyId("puzzle_level8");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->Container);
  EXPECT_EQ(rewards[2]->Quantity, static_cast<int>(item->Container->VirtualCurrencyContents.at("AC")));
  // Tap has run a single frame, and the panel is still at its starting point, 1920 units down.
  // This must be read before the wait that lets it slide in.
  EXPECT_FLOAT_EQ(popUp->Panel()->Rect()->anchoredPosition.y, -1920.0f) << "slides up from below";
  Seconds(1.6);
  EXPECT_FLOAT_EQ(popUp->Panel()->Rect()->anchoredPosition.y, 0.0f);
}

TEST_F(LevelMap, ALockedLevelOpensTheLockedPopUpWhichTheManagerDoesNotCount) {
  // Level 0 is cleared and level 1 is current, which makes level 2 the first locked one.
  SetProgress({3, 0});
  EnterMap();
  SettleMap();
  auto& manager = Resolve<IPopUpManager>();
  // Marks the journal after the map's entry, so sounds from the boot and the entry don't count.
  const size_t from = fired.size();
  TapLevel(2);
  auto* popUp = Front<LevelSelectPopUIPresenter>();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->Object().Name(), "LockedLevelPopUp");
  EXPECT_EQ(popUp->header->GetText(), "Level 3");
  EXPECT_EQ(CountRoots("SelectLevelPopUp"), 0);
  EXPECT_EQ(manager.PopUpCount(), 0);
  EXPECT_TRUE(FiredOf({"UISignals.AudioSfxSignal"}, from).empty()) << "no opening sound";
  Seconds(1.6);

  popUp->Close();
  Frames(1);
  // The mark was taken before the tap, so this list covers opening and closing together: three
  // entries mean the opening added none.
  EXPECT_EQ(FiredOf({"UISignals.AudioSfxSignal", "UISignals.PopUpClosed"}, from),
            (Strings{"UISignals.AudioSfxSignal", "UISignals.PopUpClosed", "UISignals.AudioSfxSignal"}))
      << "the click, the closing and the manager's closing sound";
  EXPECT_EQ(manager.PopUpCount(), 0);
  // At 30 frames a second this is four frames, long enough for the panel to have moved and short
  // enough for the pop-up to exist still.
  Seconds(0.12);
  EXPECT_LT(popUp->Panel()->Rect()->anchoredPosition.y, -50.0f) << "slides back down";
  Seconds(0.2);
  // The pop-up's root is gone by now, so popUp must not be used past this point.
  EXPECT_EQ(CountRoots("LockedLevelPopUp"), 0);
}

// -- Starting a level -------------------------------------------------------------------

TEST_F(LevelMap, StartingALevelLoadsItsTextClosesThePopUpAndLandsInTheSwapState) {
  // Five entries make level 4 the current one; its badge reads 5, the text searched for below.
  SetProgress({3, 3, 3, 3, 0});
  EnterMap();
  SettleMap();
  // As the automation step "press LevelWidgetView.SelectMap text=5" finds it:
  // the control bound to the operation whose texts include the number, and a
  // press at its middle reaches it.
  engine::Button* control = nullptr;
  for (engine::Button* button : Map().Object().GetComponentsInChildren<engine::Button>()) {
    const auto& bound = button->BoundOperations();
    // Other buttons on the map may show the same number, so the bound operation is tested before
    // the texts.
    if (std::find(bound.begin(), bound.end(), "LevelWidgetView.SelectMap") == bound.end()) continue;
    for (engine::Text* text : button->Object().GetComponentsInChildren<engine::Text>()) {
      if (text->GetText() == "5") control = button;
    }
  }
  ASSERT_NE(control, nullptr);
  // Asks the event system what lies at that point, so an element covering the button would be
  // noticed here and not as a tap without effect.
  const engine::UiHit hit = Engine().Events().HitTest(Middle(control->Object()));
  EXPECT_EQ(hit.selectable, control);
  Tap(control->Object());
  auto* popUp = Front<LevelSelectPopUIPresenter>();
  ASSERT_NE(popUp, nullptr);
  ASSERT_EQ(popUp->level, 4);
  Seconds(1.6);

  // A list rather than a flag: it records whether the pop-up was closing at each selection, so a
  // second selection would fail the comparison as well.
  std::vector<bool> closingWhenSelected;
  Bus().Subscribe<MetaGameSignals::MapSelected>(
      this, 1, [&](const auto&) { closingWhenSelected.push_back(popUp->IsClosing()); });
  const size_t from = fired.size();
  engine::SceneObject* start = popUp->Object().FindChild("Panel/Start");
  ASSERT_NE(start, nullptr);
  Tap(*start);
  // Up to 300 frames, ten seconds of game time, for the level's text to load and the state to
  // change.
  ASSERT_TRUE(FramesUntil([&] { return Resolve<IGameStateMachine>().IsActive<CoreGameSwapState>(); }, 300));
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].level, 4);
  // Level 4 is file 5. The fixture keeps its own copy of the text, so it can be compared even
  // after the asset has been released.
  EXPECT_EQ(selections[0].text, LevelFile(5));
  EXPECT_EQ(closingWhenSelected, std::vector<bool>{true}) << "the pop-up closes before the level is selected";
  // Checks the order as well as the presence: the level is selected before swap mode starts, and
  // the change of state comes last.
  EXPECT_EQ(
      FiredOf({"MetaGameSignals.MapSelected", "GameFlowSignals.StartSwapMode", "GameFlowSignals.GotoState"}, from),
      (Strings{"MetaGameSignals.MapSelected", "GameFlowSignals.StartSwapMode", "GameFlowSignals.GotoState"}));
  EXPECT_TRUE(Fired("UISignals.PopUpClosed"));
  EXPECT_FALSE(Resolve<IAssetProvider>().IsLoaded(AssetCatalogue::LevelKey(4))) << "the text is released";
  Seconds(0.3);
  EXPECT_EQ(CountRoots("SelectLevelPopUp"), 0);
  EXPECT_EQ(Resolve<IPopUpManager>().PopUpCount(), 0);
}

TEST_F(LevelMap, WithoutEnergyOnlyTheEnergyPopUpsCallbackStartsTheLevel) {
  SetProgress({3, 0});
  // Done before the map is entered, so the pop-up is opened and its start pressed with the energy
  // already at zero.
  ConsumeAllEnergy();
  EnterMap();
  SettleMap();
  TapLevel(1);
  auto* popUp = Front<LevelSelectPopUIPresenter>();
  ASSERT_NE(popUp, nullptr);
  Seconds(1.6);
  Tap(*popUp->Object().FindChild("Panel/Start"));
  auto* energy = Front<EnergyPopUIPresenter>();
  ASSERT_NE(energy, nullptr) << "the energy pop-up opens over the level pop-up";
  EXPECT_TRUE(Fired("UISignals.ShowEnergyPopUp"));
  // Sixty frames give a level started by mistake time to arrive; an empty list straight after the
  // tap would prove little.
  Seconds(2.0);
  EXPECT_TRUE(selections.empty()) << "no level without energy";
  EXPECT_FALSE(popUp->IsClosing());

  // An advert watched to its end pays one energy and calls back.
  auto& ads = Resolve<GenericSystems::Ads::IAdsProvider>();
  ads.Initialize();
  // The advert button is usable only once the provider has an advert ready, so this wait comes
  // before the tap.
  ASSERT_TRUE(FramesUntil([&] { return ads.IsReady("Test"); }));
  ASSERT_TRUE(energy->AdvertButton()->IsUsable());
  Tap(energy->AdvertButton()->Object());
  // One wait covers the advert, the payment, the callback, the loading of the level and the change
  // of state.
  ASSERT_TRUE(FramesUntil([&] { return Resolve<IGameStateMachine>().IsActive<CoreGameSwapState>(); }, 600));
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].level, 1);
  EXPECT_EQ(selections[0].text, LevelFile(2));
  Seconds(0.3);
  EXPECT_EQ(CountRoots("SelectLevelPopUp"), 0);
}

// -- The plain level button ----------------------------------------------------------------

TEST_F(LevelMap, APlainLevelButtonSelectsItsOwnLevelAsLevelZero) {
  auto& assets = Resolve<IAssetProvider>();
  const std::string key = AssetCatalogue::LevelKey(2);
  auto loading = Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAsset(key));
  // Loading is a routine spread over frames; GetAsset below needs it finished.
  ASSERT_TRUE(FramesUntil([&] { return !loading.IsRunning(); }));
  engine::SceneObject& object = Engine().GetScene().CreateObject("LevelButton");
  auto& button = object.AddComponent<MapSelectionButtonPresenter>();
  // The component is added by hand here, so it gets its services explicitly, before SelectMap uses
  // them.
  button.Inject(Services());
  button.MapDefinition = assets.GetAsset<engine::TextAsset>(key);
  const size_t from = fired.size();
  button.SelectMap();
  // No frame has run since SelectMap, so the selection must have been delivered within the call
  // itself.
  ASSERT_EQ(selections.size(), 1u);
  // The text belongs to level 2, yet the number reported is 0: the text alone says which level was
  // chosen.
  EXPECT_EQ(selections[0].level, 0);
  EXPECT_EQ(selections[0].text, LevelFile(3));
  // GotoState is among the names searched for and must be missing, unlike in a start through the
  // pop-up: up to this point the button has only selected the level and started swap mode.
  EXPECT_EQ(
      FiredOf({"MetaGameSignals.MapSelected", "GameFlowSignals.StartSwapMode", "GameFlowSignals.GotoState"}, from),
      (Strings{"MetaGameSignals.MapSelected", "GameFlowSignals.StartSwapMode"}));
}

}  // namespace
