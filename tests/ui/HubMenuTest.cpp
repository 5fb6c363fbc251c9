// The hub menu in the whole game, headless: how it opens, tab changes by
// tap and by swipe (direction, wrap-around, the threshold, pop-ups), and
// the settings and map buttons.
#include <gtest/gtest.h>

#include "assets/AssetCatalogue.h"
#include "engine/render/Text.h"
#include "ui/HubMenuFixture.h"
#include "ui/IPopUpManager.h"

namespace {

using hubtest::HubMenuFixture;

// Plays the hub through real taps and swipes or OpenPanel signals, then inspects the toggles, the
// open tab and its tweens. A toggle tap fades the new tab in at its place, while a swipe slides it
// in from the side at full opacity. In both cases the old tab lives on until its animation ends,
// so tests check once right after the input and again after Settle(). Swipe() returns on the frame
// the change starts, which is why exact starting positions can be compared.
class HubMenu : public HubMenuFixture {};

TEST_F(HubMenu, OpensOnTheAirportTabWithAFadeAndTheAssetsToggles) {
  // Recording begins before the game starts, so a request sent while the hub is being built would
  // be caught too.
  auto& panelRequests = Record<UISignals::OpenPanel>();
  StartGame(true);  // the boot moves to the hub (its tutorial prompt is no matter here)
  HubMenuPresenter& hub = Hub();
  EXPECT_EQ(hub.CurrentTab(), HubMenuTab::AIRPORT);
  EXPECT_EQ(hub.TabIndex(), 2);
  ASSERT_NE(hub.OpenTab(), nullptr);
  EXPECT_EQ(hub.OpenTab()->Name(), "AirportTab");
  EXPECT_EQ(hub.OpenTab()->Parent(), hub.panels);
  EXPECT_LT(TabAlpha(hub.OpenTab()), 0.5f);  // fading in, not sliding
  EXPECT_EQ(TabX(hub.OpenTab()), 0.0f);
  Settle();
  EXPECT_EQ(TabAlpha(hub.OpenTab()), 1.0f);
  EXPECT_TRUE(panelRequests.empty());  // starting the hub switches no toggle

  // The toggles as authored: the airport's on, wide and labelled.
  for (int i = 0; i < 5; ++i) {
    // The airport is the third of five toggles. One wide toggle of 300 and four of 195 add up to
    // 1080, the same distance a tab slides in the swipe test.
    const bool on = i == 2;
    EXPECT_EQ(ToggleAt(i).IsOn(), on) << i;
    EXPECT_EQ(ToggleAt(i).Object().Rect()->Size().x, on ? 300.0f : 195.0f) << i;
    auto* label = ToggleAt(i).Object().FindChild("Content/Label");
    EXPECT_EQ(label->ActiveSelf(), on) << i;
  }
  EXPECT_EQ(ToggleAt(2).Object().FindChild("Content/Label")->GetComponent<engine::Text>()->GetText(), "AIRPORT");
}

TEST_F(HubMenu, TappingAToggleFadesItsTabInAndTheOldOneOut) {
  StartInHub();
  Settle();
  // Kept so that the old tab can still be asked about after the hub has moved on to the new one.
  engine::SceneObject* airport = Hub().OpenTab();
  Tap(ToggleAt(3).Object());  // the shop
  EXPECT_EQ(Hub().CurrentTab(), HubMenuTab::SHOP);
  EXPECT_EQ(Hub().TabIndex(), 3);
  engine::SceneObject* shop = Hub().OpenTab();
  ASSERT_NE(shop, airport);
  EXPECT_EQ(shop->Name(), "ShopTab");
  EXPECT_EQ(TabX(shop), 0.0f);
  EXPECT_LT(TabAlpha(shop), 0.5f);
  EXPECT_FALSE(airport->IsDestroyed());  // still fading out
  EXPECT_FALSE(ToggleAt(2).IsOn());
  EXPECT_EQ(ToggleAt(3).Object().Rect()->Size().x, 300.0f);
  EXPECT_EQ(ToggleAt(2).Object().Rect()->Size().x, 195.0f);
  EXPECT_TRUE(ToggleAt(3).Object().FindChild("Content/Label")->ActiveSelf());
  EXPECT_FALSE(ToggleAt(2).Object().FindChild("Content/Label")->ActiveSelf());
  Settle();
  EXPECT_TRUE(airport->IsDestroyed());
  EXPECT_EQ(TabAlpha(shop), 1.0f);
  // Once the fades are over, the old tab has left the panel and only the new one remains.
  EXPECT_EQ(Hub().panels->ChildCount(), 1u);
}

// One swipe and its expected result. Negative units move the finger left: the index goes up by
// one, the new tab enters from +1080 and the old one leaves to -1080. A swipe to the right mirrors
// all of this. The length does not matter beyond the threshold, as -150 and -300 both move a
// single tab.
struct SwipeCase {
  HubMenuTab from;
  float units;  // horizontal, canvas units
  int toIndex;
  HubMenuTab to;
  float enterX;  // where the new tab starts its slide
  float leaveX;  // where the old one slides to
};

TEST_F(HubMenu, SwipesSlideTheNextTabInFromTheSideTheFingerLeftFor) {
  const std::vector<SwipeCase> cases{
      {HubMenuTab::AIRPORT, -150, 3, HubMenuTab::SHOP, 1080, -1080},
      {HubMenuTab::LEADERBOARD, -300, 0, HubMenuTab::ACHIEVEMENTS, 1080, -1080},  // wraps past the last
      {HubMenuTab::ACHIEVEMENTS, 300, 4, HubMenuTab::LEADERBOARD, -1080, 1080},   // wraps below the first
      {HubMenuTab::SHOP, 150, 2, HubMenuTab::AIRPORT, -1080, 1080},
  };
  StartInHub();
  for (const auto& test : cases) {
    // Puts the hub on the case's starting tab whatever the previous case left open. In the first
    // case that tab is already open, so the signal changes nothing. Settling afterwards keeps an
    // unfinished animation from disturbing the positions read below.
    Bus().Fire(UISignals::OpenPanel(test.from, StoreId::GemStore));
    Settle();
    engine::SceneObject* before = Hub().OpenTab();
    Swipe(test.units);
    const std::string name = "from " + before->Name() + " by " + std::to_string(test.units);
    EXPECT_EQ(Hub().TabIndex(), test.toIndex) << name;
    EXPECT_EQ(Hub().CurrentTab(), test.to) << name;
    EXPECT_TRUE(ToggleAt(test.toIndex).IsOn()) << name;
    engine::SceneObject* after = Hub().OpenTab();
    ASSERT_NE(after, before) << name;
    EXPECT_EQ(TabX(after), test.enterX) << name;
    EXPECT_EQ(TabAlpha(after), 1.0f) << name;  // slides, no fade
    // The swipe's direction is already cleared by the time its tab is open, so it does not linger
    // into the next change.
    EXPECT_EQ(Hub().LastDirection(), HubMenuPresenter::Direction::NONE) << name;
    Settle();
    EXPECT_EQ(TabX(after), 0.0f) << name;
    EXPECT_TRUE(before->IsDestroyed()) << name;
  }
  // The slide out, watched half-way.
  Bus().Fire(UISignals::OpenPanel(HubMenuTab::AIRPORT, StoreId::GemStore));
  Settle();
  engine::SceneObject* leaving = Hub().OpenTab();
  Swipe(300);
  Frames(7);
  // A swipe to the right sends the old tab from 0 towards 1080. The wide range shows that it is on
  // its way without tying the test to the exact easing.
  EXPECT_GT(TabX(leaving), 200.0f);
  EXPECT_LT(TabX(leaving), 1080.0f);
}

TEST_F(HubMenu, ShortSwipesAndSwipesUnderAPopUpChangeNothing) {
  StartInHub();
  Settle();
  engine::SceneObject* airport = Hub().OpenTab();
  auto& panelRequests = Record<UISignals::OpenPanel>();
  // Together with the swipe test this brackets the threshold: 100 units must do nothing in either
  // direction, while 150 already changes the tab.
  for (float units : {100.0f, -100.0f, 60.0f}) {
    Swipe(units);
    EXPECT_EQ(Hub().TabIndex(), 2) << units;
    EXPECT_EQ(Hub().OpenTab(), airport) << units;
  }
  EXPECT_TRUE(panelRequests.empty());

  Bus().Fire(UISignals::ShowAppEvaluationPopUp{});
  ASSERT_TRUE(Services<IPopUpManager>().PopUpOpen());
  Swipe(-300);
  EXPECT_EQ(Hub().TabIndex(), 2);
  EXPECT_EQ(Hub().OpenTab(), airport);
  // The signal alone makes the manager count the pop-up as closed. The swipe that was just ignored
  // is then repeated and works, which shows that the open pop-up was what blocked it.
  Bus().Fire(UISignals::PopUpClosed{});
  ASSERT_FALSE(Services<IPopUpManager>().PopUpOpen());
  Swipe(-300);
  EXPECT_EQ(Hub().TabIndex(), 3);
  EXPECT_EQ(Hub().CurrentTab(), HubMenuTab::SHOP);
}

TEST_F(HubMenu, OpeningTheTabOnDisplayDoesNothing) {
  StartInHub();
  Settle();
  engine::SceneObject* airport = Hub().OpenTab();
  // Both stores are tried because the request names one as well: a different store must not make
  // the hub rebuild the tab it already shows. No tween may start and no second tab may appear.
  for (StoreId store : {StoreId::GemStore, StoreId::ItemStore}) {
    Bus().Fire(UISignals::OpenPanel(HubMenuTab::AIRPORT, store));
    EXPECT_EQ(Hub().OpenTab(), airport);
    EXPECT_FALSE(Engine().Tweens().IsTweening(airport));
    EXPECT_EQ(Hub().panels->ChildCount(), 1u);
  }
}

TEST_F(HubMenu, SettingsAndMapButtons) {
  StartInHub();
  Settle();
  auto& settings = Record<UISignals::ShowSettingsPopUp>();
  Tap(*Root("HubMenu")->FindChild("TopBar/Row/Settings"));
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_FALSE(settings[0].inGame);
  EXPECT_FALSE(settings[0].pause);
  // Taps are real input at screen positions, so the settings pop-up has to be gone before the play
  // button can be pressed.
  CloseSettings();

  auto& mapViews = Record<MetaGameSignals::MapViewSelected>();
  Tap(*Root("HubMenu")->FindChild("PlayButton"));
  EXPECT_EQ(mapViews.size(), 1u);
  // The signal is recorded during the tap, but the change of state takes further frames.
  EXPECT_TRUE(FramesUntil([&] { return Machine().IsActive<MapSelectionState>(); }));
}

}  // namespace
