// The account-level screen and the double-reward pop-up on the real
// templates, the embedded backend and the simulated ad service: the cards a
// level shows, claiming plain and doubled, browsing, and the achievements
// tab's rows on the same fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "assets/AssetCatalogue.h"
#include "services/IAchievementsService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "ui/account/AccountLevelUIPresenter.h"
#include "ui/account/LevelRewardWidget.h"
#include "ui/account/RewardPopUIPresenter.h"
#include "ui/achievements/AchievementWidget.h"
#include "ui/achievements/AchievementsUIPresenter.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"
#include "ui/social/DisplayNameEditor.h"

namespace {

using State = LevelRewardWidget::RewardState;

// Every test logs in first, then changes the player. The star total lives in two places, on the
// backend and in the player data the game holds, and Open writes both so that they agree when a
// claim is made.
class AccountLevelTest : public uitest::DialogFixture {
 protected:
  AccountLevelTest() {
    Load({AssetCatalogue::UI::AccountLevelPopUp, AssetCatalogue::UI::RewardPopUp, AssetCatalogue::UI::Achievements});
  }

  PlayerData& Player() { return *Resolve<IPlayerDataService>().PlayerData(); }
  int Coins() { return Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::AirCoin); }
  int Gems() { return Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::Gem); }

  // Three stars make an account level: Open(31) gives level 10 with 1 star of 3 towards the next.
  // One LevelStars entry carries the whole total, because the level comes from the sum. The null
  // check is an EXPECT since the ASSERT macros only work in functions that return void.
  AccountLevelUIPresenter& Open(int totalStars) {
    StoreStars(totalStars);
    Player().LevelStars = {totalStars};
    Bus().Fire(UISignals::ShowAccountLevelPopUp{});
    auto* screen = Front<AccountLevelUIPresenter>();
    EXPECT_NE(screen, nullptr);
    // Gives the screen time to finish opening, so that callers read its cards in their settled
    // state.
    Seconds(1.6);
    return *screen;
  }
  // A card that is switched off counts as -1, whatever level it last held, so one comparison
  // covers both the levels and which cards are visible.
  static std::vector<int> Levels(const AccountLevelUIPresenter& screen) {
    std::vector<int> levels;
    for (auto* card : screen.Cards()) levels.push_back(card->Object().ActiveSelf() ? card->Level() : -1);
    return levels;
  }
};

// One star total and what the screen shows for it. A -1 in levels stands for a hidden card; states
// lists only the visible ones and may therefore be shorter than levels.
struct Cards {
  int stars;
  const char* level;
  const char* progress;
  std::vector<int> levels;
  std::vector<State> states;
};

class AccountLevelShows : public AccountLevelTest, public ::testing::WithParamInterface<Cards> {};

TEST_P(AccountLevelShows, TheLevelItsStarsAndThreeCards) {
  const Cards& cards = GetParam();
  LogIn();
  auto& screen = Open(cards.stars);
  EXPECT_EQ(screen.LevelText()->GetText(), cards.level);
  EXPECT_EQ(screen.StarsText()->GetText(), cards.progress);
  EXPECT_EQ(Levels(screen), cards.levels);
  // Bounded by the expected states, not by the cards, so the hidden third card at 90 stars is left
  // out.
  for (size_t i = 0; i < cards.states.size(); ++i) {
    EXPECT_EQ(screen.Cards()[i]->State(), cards.states[i]) << "card " << i;
    // The button shows for the current level and for those below it; a level not yet reached has
    // none.
    EXPECT_EQ(screen.Cards()[i]->ClaimButton()->Object().ActiveSelf(), cards.states[i] != State::LOCKED);
  }
}

// The level is stars / 3 and the progress stars % 3, so 31 gives level 10 and "1/3". The cards
// start one level before the current one but never below 1: level 10 starts at 9, while levels 0
// and 1 both start at 1. That is why the selected card is the first at level 1 and the middle one
// later on.
INSTANTIATE_TEST_SUITE_P(
    Stars, AccountLevelShows,
    ::testing::Values(Cards{2, "Level: 0", "2/3", {1, 2, 3}, {State::LOCKED, State::LOCKED, State::LOCKED}},
                      Cards{3, "Level: 1", "0/3", {1, 2, 3}, {State::SELECTED, State::LOCKED, State::LOCKED}},
                      Cards{31, "Level: 10", "1/3", {9, 10, 11}, {State::UNLOCKED, State::SELECTED, State::LOCKED}},
                      // The seed catalogue has 30 rewards: the third card has none.
                      Cards{90, "Level: 30", "0/3", {29, 30, -1}, {State::UNLOCKED, State::SELECTED}}),
    [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

TEST_F(AccountLevelTest, ARewardThatCannotBeDoubledIsClaimedAtOnceAndOnlyOnce) {
  LogIn();
  const int gems = Gems();
  auto& screen = Open(15);  // level 5: gems, never doubled
  // 15 stars are level 5, so the cards are 4, 5 and 6 and the current level is in the middle.
  LevelRewardWidget* card = screen.Cards()[1];
  ASSERT_EQ(card->Level(), 5);
  card->Claim();
  // Comes before any frame has run, while the first claim may still be waiting for its answer. A
  // second payment would make the total 30 gems instead of 15.
  card->Claim();
  Seconds(1.0);
  EXPECT_EQ(Gems(), gems + 15);
  EXPECT_EQ(Front<RewardPopUIPresenter>(), nullptr);
  // The flags count from 0, so level 5 is at index 4.
  EXPECT_TRUE(Player().ClaimedLevelRewards[4]);
  // The update rebuilt the card: checked, no button.
  EXPECT_TRUE(card->Claimed());
  EXPECT_FALSE(card->ClaimButton()->Object().ActiveSelf());
  EXPECT_TRUE(card->Checkmarks()[0]->ActiveSelf());
}

TEST_F(AccountLevelTest, ADoublableRewardAsksThenClaimsPlainOrDoubledThroughTheAdvert) {
  LogIn();
  // The second half taps the advert button, which has to be usable by then.
  StartAdverts();
  const int coins = Coins();
  auto& screen = Open(6);  // level 2: 500 coins, may be doubled
  // Level 1 lies below the current level 2 and is still unclaimed. The call only opens the pop-up;
  // the coins come after the confirmation further down.
  screen.ClaimLevel(1);
  auto* plain = Front<RewardPopUIPresenter>();
  ASSERT_NE(plain, nullptr);
  Seconds(0.6);
  EXPECT_EQ(plain->QuantityText()->GetText(), "x 400");
  EXPECT_EQ(plain->LevelText()->GetText(), "LEVEL 1");
  // The plain claim takes two steps: this button raises a question, and only confirming it pays
  // the 400 coins.
  Tap(*plain->Object().FindChild("Panel/Claim"));
  auto* question = Front<ConfirmationPopUIPresenter>();
  ASSERT_NE(question, nullptr);
  question->Confirm();
  Seconds(1.0);
  EXPECT_EQ(Coins(), coins + 400);

  screen.ClaimLevel(2);
  auto* doubled = Front<RewardPopUIPresenter>();
  ASSERT_NE(doubled, nullptr);
  Seconds(0.6);
  ASSERT_TRUE(doubled->PlayAdButton()->IsUsable());
  Tap(doubled->PlayAdButton()->Object());
  // The 500 coins of level 2 arrive doubled, on top of the 400 already paid: 1400 in all. The
  // advert has to play first, so the test polls for up to 600 frames instead of waiting a fixed
  // time.
  EXPECT_TRUE(FramesUntil([&] { return Coins() == coins + 400 + 1000; }, 600)) << Coins();
  EXPECT_EQ(Player().ClaimedLevelRewards[0], true);
  EXPECT_EQ(Player().ClaimedLevelRewards[1], true);
  EXPECT_EQ(Player().ClaimedLevelRewards[2], false);
  Seconds(0.5);
  EXPECT_EQ(CountOf<RewardPopUIPresenter>(), 0) << "both closed";
}

TEST_F(AccountLevelTest, ArrowsAndSwipesBrowseWithinTheRewards) {
  LogIn();
  auto& screen = Open(3);
  screen.ShowPrevious();
  EXPECT_EQ(screen.CurrentIndex(), 1) << "nothing before level 1";
  screen.ShowNext();
  // The index is now 2, yet the cards stay the same: index 1 would start at 0 and is raised to 1,
  // and index 2 starts at 1 as well. Only index 3 moves the row, to start at 2.
  EXPECT_EQ(Levels(screen), (std::vector<int>{1, 2, 3}));  // F = currentIndex - 1, at least 1
  screen.ShowNext();
  EXPECT_EQ(Levels(screen), (std::vector<int>{2, 3, 4}));
  engine::Finger finger;
  engine::Vector2 corners[4];
  screen.Object().FindChild("Panel/Rewards")->Rect()->WorldCorners(corners);
  // Corners 0 and 2 lie opposite each other, so half their sum is the centre of the reward area.
  // OnSwipe judges where the finger started, so the start has to be set as well as the end.
  finger.startScreenPosition = (corners[0] + corners[2]) * 0.5f;
  finger.screenPosition = finger.startScreenPosition + engine::Vector2{200.0f, 0.0f};
  screen.OnSwipe(finger);
  EXPECT_EQ(screen.CurrentIndex(), 2) << "a swipe to the right goes back";
  // Outside the reward area a swipe does nothing.
  finger.startScreenPosition = corners[2] + engine::Vector2{10.0f, 10.0f};
  // A swipe to the left, which would move on to index 3 if it counted. Twice as long as the one
  // before, it shows that the starting point decides and not the length.
  finger.screenPosition = finger.startScreenPosition - engine::Vector2{400.0f, 0.0f};
  screen.OnSwipe(finger);
  EXPECT_EQ(screen.CurrentIndex(), 2);
  // Nor while the screen's own double-reward pop-up is open over it.
  screen.ClaimLevel(1);
  ASSERT_NE(Front<RewardPopUIPresenter>(), nullptr);
  finger.startScreenPosition = (corners[0] + corners[2]) * 0.5f;
  finger.screenPosition = finger.startScreenPosition - engine::Vector2{200.0f, 0.0f};
  screen.OnSwipe(finger);
  EXPECT_EQ(screen.CurrentIndex(), 2);
}

TEST_F(AccountLevelTest, TheAchievementsTabShowsARowPerAchievementAndClaimsItsReward) {
  LogIn();
  StoreStars(9);                    // the backend's stars reach the first level
  Resolve<IAchievementsService>();  // the boot brings it in; this fixture runs no state
  // The service has to exist before this signal is fired, or nobody would turn the 9 stars into an
  // achievement level.
  Bus().Fire(AchievementSignals::TotalStarsChangedSignal(9));
  Seconds(0.5);
  auto* copy = Resolve<IAssetProvider>().GetAssetInstance(AssetCatalogue::UI::Achievements);
  auto* tab = copy->GetComponent<AchievementsUIPresenter>();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Rows().size(), 3u);
  AchievementWidget& stars = *tab->Rows()[0];
  EXPECT_EQ(stars.Header()->GetText(), "Star Collector");
  EXPECT_EQ(stars.Level, 1);
  // Star n lights up from level n + 1, so level 1 lights only the first.
  EXPECT_TRUE(stars.Stars()[0]->IsOn());
  EXPECT_FALSE(stars.Stars()[1]->IsOn());
  EXPECT_FALSE(stars.Checkmark()->IsOn());
  EXPECT_EQ(stars.RewardLevel(), 1);
  EXPECT_EQ(stars.QuantityText()->GetText(), "500");
  ASSERT_TRUE(stars.ClaimButton()->Object().ActiveSelf());
  EXPECT_FALSE(tab->Rows()[1]->ClaimButton()->Object().ActiveSelf()) << "nothing reached, nothing to claim";

  const int coins = Coins();
  stars.Claim();
  // Again a second claim in the same frame; it must neither pay another 500 nor skip past level
  // 2's reward.
  stars.Claim();
  Seconds(1.0);
  EXPECT_EQ(Coins(), coins + 500);
  EXPECT_EQ(stars.RewardLevel(), 2) << "all claimed: the next level's reward";
  // Level 2 is not reached yet: the row already shows its amount but offers no button.
  EXPECT_FALSE(stars.ClaimButton()->Object().ActiveSelf());
  EXPECT_EQ(stars.QuantityText()->GetText(), "1K");
}

TEST_F(AccountLevelTest, AnAchievementRowOffersItsLowestUnclaimedRewardThenTheNextLevels) {
  LogIn();
  StoreStars(60);
  auto& achievements = Resolve<IAchievementsService>();
  for (int stars : {9, 30, 60}) {  // levels 1 to 3, each outside the last grant's 3 seconds
    Bus().Fire(AchievementSignals::TotalStarsChangedSignal(stars));
    Seconds(3.2);
  }
  ASSERT_EQ(achievements.GetAchievementLevel("achievement_star"), 3);
  // Claimed through the service and not through the row, so the row has to follow a change it did
  // not make itself. With 1 and 2 gone, the lowest unclaimed level is 3.
  for (int level : {1, 2}) achievements.ClaimAchievementReward("achievement_star", level, nullptr);
  Seconds(0.5);

  auto* copy = Resolve<IAssetProvider>().GetAssetInstance(AssetCatalogue::UI::Achievements);
  AchievementWidget& stars = *copy->GetComponent<AchievementsUIPresenter>()->Rows()[0];
  EXPECT_EQ(stars.RewardLevel(), 3);
  EXPECT_TRUE(stars.ClaimButton()->Object().ActiveSelf());
  EXPECT_EQ(stars.QuantityText()->GetText(), "1.5K");
  stars.Claim();
  Seconds(1.0);
  // The row moves on to level 4, which 60 stars have not reached, so its 2K is shown without a
  // button.
  EXPECT_EQ(stars.RewardLevel(), 4);
  EXPECT_FALSE(stars.ClaimButton()->Object().ActiveSelf());
  EXPECT_EQ(stars.QuantityText()->GetText(), "2K");
}

}  // namespace

TEST_F(AccountLevelTest, TheNameRowEditsTheDisplayNameInPlace) {
  LogIn();
  auto& screen = Open(3);
  auto* row = screen.Object().FindChild("Panel/NameRow/Name");
  ASSERT_NE(row, nullptr);
  auto* editor = row->GetComponent<DisplayNameEditor>();
  ASSERT_NE(editor, nullptr) << "the name row is the display-name editor";
  editor->OnEndEdit("Navigator");
  // The edit is answered some frames later; until then neither the stored name nor the error text
  // can be relied on.
  ASSERT_TRUE(FramesUntil([&] { return !editor->Waiting(); }));
  EXPECT_EQ(Resolve<IPlayerDataService>().DisplayName(), "Navigator");
  EXPECT_EQ(editor->inputField->GetText(), "Navigator");
  // Two characters, one below the minimum. The refusal must leave the stored name as it was.
  editor->OnEndEdit("No");
  ASSERT_TRUE(FramesUntil([&] { return !editor->Waiting(); }));
  EXPECT_EQ(editor->errorText->GetText(), "the name must have 3 to 25 characters");
  EXPECT_EQ(Resolve<IPlayerDataService>().DisplayName(), "Navigator");
}
