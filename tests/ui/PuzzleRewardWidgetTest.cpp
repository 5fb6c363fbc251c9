// The reward widget from its template: the amount in both forms, its icon,
// the star and what a collected reward shows, the checkmark's entry on
// engine time, and an icon that arrives after the widget is gone.
#include <optional>

#include "DialogFixture.h"
#include "assets/IAssetProvider.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routines/IRoutineRunner.h"
#include "ui/widgets/PuzzleRewardWidget.h"

namespace {

constexpr const char* WidgetKey = "UI/Widgets/PuzzleReward.prefab";

// Builds a catalogue record as the widget reads it: the picture's key sits inside the JSON of
// CustomData, and the container holds what the reward gives. The key goes into the JSON unescaped,
// so it must hold no quotes or backslashes.
CatalogItem Item(std::map<std::string, unsigned> currencies, std::vector<std::string> items = {},
                 std::string sprite = "Sprites/Items/Chest.svg") {
  CatalogItem item;
  item.ItemId = "puzzle_level7";
  item.CustomData = R"({"sprite": ")" + sprite + R"("})";
  item.Container = CatalogItemContainer{std::move(items), std::move(currencies)};
  return item;
}

// Each test hangs fresh copies of the widget's template under one stretched canvas, sets them up
// through the same runner and asset provider, and then reads the widget's own parts back.
class RewardWidget : public uitest::DialogFixture {
 protected:
  RewardWidget() {
    Load({WidgetKey});
    parent = &Scene().CreateObject("Screen");
    parent->EnsureRect().Stretch();
    parent->AddComponent<engine::Canvas>();
  }
  IAssetProvider& Assets() { return Resolve<IAssetProvider>(); }
  engine::FrameLoop& Loop() { return Engine().Loop(); }
  // Each call adds another copy under parent, so one test can set up several widgets side by side
  // and compare them.
  PuzzleRewardWidget& Make() {
    engine::SceneObject* copy = Assets().GetAssetInstance(WidgetKey);
    copy->SetParent(parent);
    return *copy->GetComponent<PuzzleRewardWidget>();
  }
  engine::IRoutineRunner& Runner() { return Resolve<engine::IRoutineRunner>(); }
  engine::SpriteRef Sprite(const std::string& key) { return Assets().GetAsset<engine::Sprite>(key); }

  engine::SceneObject* parent = nullptr;
};

TEST_F(RewardWidget, AirCoinsShowTheShortFormAndAnItemItsPlainAmount) {
  struct Case {
    const char* name;
    std::optional<CatalogItem> item;  // none: the air-coin form
    int airCoins;
    int before;  // Quantity before the setup
    int quantity;
    const char* text;
  };
  // The same 1500 reads "x 1.5K" in the air-coin form and "x 1500" as an item. Three gems beside
  // two items give 3, neither 2 nor 5, so a currency in the container goes before the count of its
  // items.
  const std::vector<Case> cases = {
      {"1500 air coins", std::nullopt, 1500, 0, 1500, "x 1.5K"},
      {"230 air coins", std::nullopt, 230, 0, 230, "x 230"},
      {"an item of 50 air coins", Item({{"AC", 50}}), 0, 0, 50, "x 50"},
      {"an item of 1500 air coins", Item({{"AC", 1500}}), 0, 0, 1500, "x 1500"},
      {"gems before the items held", Item({{"GM", 3}}, {"0", "1"}), 0, 0, 3, "x 3"},
      {"energy", Item({{"EN", 2}}), 0, 0, 2, "x 2"},
      {"the items held", Item({}, {"0", "1", "4"}), 0, 0, 3, "x 3"},
      {"an empty container keeps the amount before", Item({}), 0, 7, 7, "x 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PuzzleRewardWidget& widget = Make();
    // The setup must overwrite the 0 most cases start from. The empty container starts from 7
    // instead, which shows that the old amount is kept and not reset to 0.
    widget.Quantity = c.before;
    if (c.item) {
      widget.SetupItem(false, 3, *c.item, false, Runner(), Assets());
    } else {
      widget.SetupAirCoins(false, 1, c.airCoins, false, Runner(), Assets());
    }
    EXPECT_EQ(widget.Quantity, c.quantity);
    EXPECT_EQ(widget.ammountText->GetText(), c.text);
  }
}

TEST_F(RewardWidget, TheIconTheStarAndWhatACollectedRewardShows) {
  // The chest is loaded beforehand, so its icon does not depend on how long a load takes.
  Load({"Sprites/Items/Chest.svg"});
  PuzzleRewardWidget& coins = Make();
  PuzzleRewardWidget& item = Make();
  // The first argument marks the reward as collected and the second is the number of stars. The
  // two widgets differ in both, so each part is seen in both states.
  coins.SetupAirCoins(true, 2, 300, false, Runner(), Assets());
  item.SetupItem(false, 5, Item({{"AC", 50}}), false, Runner(), Assets());
  Frames(3);

  EXPECT_EQ(coins.icon->sprite, Sprite(PuzzleRewardWidget::AirCoinIconKey));
  EXPECT_EQ(item.icon->sprite, Sprite("Sprites/Items/Chest.svg"));
  EXPECT_TRUE(coins.icon->Object().ActiveSelf());
  // Stars count from one and sprites from zero: two stars take index 1. Five stars would be index
  // 4, past the end, and are held to index 2.
  EXPECT_EQ(coins.star->sprite, coins.stars[1]);
  EXPECT_EQ(item.star->sprite, item.stars[2]) << "five stars show the last sprite";
  EXPECT_EQ(item.starBeam->sprite, item.starBeams[2]);
  for (engine::Image* part : {coins.starBeam, coins.checkmark, coins.background}) {
    EXPECT_TRUE(part->Object().ActiveSelf()) << part->Object().Name();
  }
  for (engine::Image* part : {item.starBeam, item.checkmark, item.background}) {
    EXPECT_FALSE(part->Object().ActiveSelf()) << part->Object().Name();
  }
  // The icon's own look stays until the reward is collected.
  EXPECT_EQ(coins.icon->color, engine::Color::White());
  EXPECT_NE(item.icon->color, engine::Color::White());
}

TEST_F(RewardWidget, TheCheckmarkDropsInOnEngineTime) {
  PuzzleRewardWidget& widget = Make();
  // The fourth argument asks for the checkmark's entry, which begins transparent and oversized.
  widget.SetupAirCoins(true, 1, 100, true, Runner(), Assets());
  engine::Image& checkmark = *widget.checkmark;
  EXPECT_FLOAT_EQ(checkmark.Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(checkmark.Object().LocalScale().x, PuzzleRewardWidget::CheckmarkStartScale);
  // Measured on the loop's own clock, so the machine's speed does not matter. Both waits count
  // from this one start, as the scaling goes on after the fade has ended; the extra frame after
  // each wait lets the last step be applied.
  const double start = Loop().Time();
  while (Loop().Time() - start < PuzzleRewardWidget::CheckmarkFadeSeconds) Frames(1);
  Frames(1);
  EXPECT_FLOAT_EQ(checkmark.Alpha(), 1.0f);
  EXPECT_GT(checkmark.Object().LocalScale().x, 1.2f) << "a bounce, not yet settled";
  EXPECT_LT(checkmark.Object().LocalScale().x, PuzzleRewardWidget::CheckmarkStartScale);
  while (Loop().Time() - start < PuzzleRewardWidget::CheckmarkScaleSeconds) Frames(1);
  Frames(1);
  EXPECT_FLOAT_EQ(checkmark.Object().LocalScale().x, 1.0f);
  EXPECT_EQ(checkmark.color, engine::Color::White());
}

TEST_F(RewardWidget, AnIconArrivingAfterTheWidgetIsGoneIsDropped) {
  const std::string key = "Sprites/Items/Gems.svg";
  // Were the picture loaded already, nothing would arrive late and the test would prove nothing.
  ASSERT_FALSE(Assets().IsLoaded(key));
  PuzzleRewardWidget& gone = Make();
  // The second widget waits for the same key and shows that the picture does arrive and is put on
  // a living widget.
  PuzzleRewardWidget& kept = Make();
  engine::SceneObject& goneIcon = gone.icon->Object();
  gone.SetupItem(false, 3, Item({{"GM", 5}}, {}, key), false, Runner(), Assets());
  kept.SetupItem(false, 3, Item({{"GM", 5}}, {}, key), false, Runner(), Assets());
  // Destroyed before a frame has run since the setup, while the picture is still on its way.
  gone.Object().Destroy();
  // At most five frames for the load, then one more for whoever waits on it. The assertion below
  // tells a load that never ended from an icon that was dropped.
  for (int i = 0; i < 5 && !Assets().IsLoaded(key); ++i) Frames(1);
  Frames(1);
  ASSERT_TRUE(Assets().IsLoaded(key));
  EXPECT_TRUE(kept.icon->Object().ActiveSelf());
  EXPECT_EQ(kept.icon->sprite, Sprite(key));
  EXPECT_TRUE(goneIcon.IsDestroyed());
  EXPECT_FALSE(goneIcon.ActiveSelf()) << "the late icon was not put on the destroyed widget";
}

}  // namespace
