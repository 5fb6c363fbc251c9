// The level-up screen on the real template, the embedded backend and the
// simulated ad service: what it shows for each account level, claiming the
// reward once or doubled, and its own closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"
#include "ui/popups/LevelUpUIPresenter.h"

namespace {

using Strings = std::vector<std::string>;

// Takes the level-up screen from request to close. Each test logs in, then calls Open(), which
// writes a star total, raises HasLevelUp and fires ShowLevelUp on the bus. The tests then read the
// screen's parts or tap its buttons, and follow the result through the pop-up manager's count, the
// coin balance and the events list. The login has to come first, because Player() dereferences the
// stored data and there is none before it.
class LevelUpTest : public uitest::DialogFixture {
 protected:
  PlayerData& Player() { return *Resolve<IPlayerDataService>().PlayerData(); }
  int Coins() { return Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::AirCoin); }

  LevelUpUIPresenter& Open(int totalStars) {
    StoreStars(totalStars);
    // One level entry holds the whole total, matching the number given to StoreStars.
    Player().LevelStars = {totalStars};
    Player().HasLevelUp = true;
    // The callback writes into the events list that also logs signals, so a test can check where
    // the close falls among them.
    Bus().Fire(UISignals::ShowLevelUp([this] { events.push_back("closed"); }));
    auto* screen = Front<LevelUpUIPresenter>();
    EXPECT_NE(screen, nullptr);
    Seconds(1.0);
    return *screen;
  }
  // Searches the whole list, so an entry from before the last events.clear() would count too.
  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};

// One row of the table: a star total and what the screen must show for it. The rows fit one level
// per three stars: 15 gives "05" and 93 gives "31".
struct Shown {
  int stars;
  const char* label;
  const char* amount;  // null: no reward
  bool advert;
};

class LevelUpShows : public LevelUpTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(LevelUpShows, TheLevelWithTwoDigitsAndItsReward) {
  const Shown shown = GetParam();
  LogIn();
  auto& screen = Open(shown.stars);
  EXPECT_EQ(screen.LevelText()->GetText(), shown.label);
  // A null amount means the text, the claim button and the icon must all be hidden.
  const bool reward = shown.amount != nullptr;
  EXPECT_EQ(screen.HasReward(), reward);
  EXPECT_EQ(screen.AmountText()->Object().ActiveSelf(), reward);
  if (reward) {
    EXPECT_EQ(screen.AmountText()->GetText(), shown.amount);
  }
  EXPECT_EQ(screen.ClaimButton()->Object().ActiveSelf(), reward);
  // Checked apart from the reward, since the 15-star row has a reward that cannot be doubled.
  EXPECT_EQ(screen.AdvertButton()->Object().ActiveSelf(), shown.advert);
  auto* icon = screen.Object().FindChild("Panel/Reward/Icon");
  EXPECT_EQ(icon->ActiveSelf(), reward);
  if (reward) {
    EXPECT_NE(icon->GetComponent<engine::Image>()->sprite, nullptr) << "the reward's picture";
  }
}

// The star total becomes the test's name, such as Stars15, and gtest needs unique names, so a
// total may appear in one row only.
INSTANTIATE_TEST_SUITE_P(AccountLevels, LevelUpShows,
                         ::testing::Values(Shown{0, "00", nullptr, false},  // no "account_level0"
                                           Shown{3, "01", "x 400", true},   // air coins, may be doubled
                                           Shown{15, "05", "x 15", false},  // gems, may not
                                           Shown{93, "31", nullptr, false}  // past the last reward
                                           ),
                         [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

TEST_F(LevelUpTest, ClaimAsksFirstThenClaimsOnceAndCloses) {
  LogIn();
  // Read before the claim, so the check is on the difference and not on the player's starting
  // balance.
  const int coins = Coins();
  auto& screen = Open(3);
  Tap(screen.ClaimButton()->Object());
  auto* question = Front<ConfirmationPopUIPresenter>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->MessageText()->Term(), "double_reward_confirmation_level_up");
  // The level-up screen stays open beneath its question, so both are counted.
  EXPECT_EQ(Manager().PopUpCount(), 2);

  events.clear();
  Tap(question->Object().FindChild("Panel/Confirm")->GetComponent<engine::Button>()->Object());
  EXPECT_FALSE(Player().HasLevelUp);
  // Only the question has reported its close; the screen fades for half a second first.
  EXPECT_EQ(Manager().PopUpCount(), 1);
  Seconds(0.6);
  EXPECT_EQ(Manager().PopUpCount(), 0);
  EXPECT_EQ(events.back(), "closed") << "the callback after the close";
  EXPECT_EQ(CountOf<LevelUpUIPresenter>(), 0);
  // The coins may arrive some frames after the screen has gone, hence a wait. Three stars pay 400.
  ASSERT_TRUE(FramesUntil([&] { return Coins() == coins + 400; })) << Coins();
  // Rewards are indexed from 0, so level 1 is entry 0.
  EXPECT_TRUE(Player().ClaimedLevelRewards.at(0));
}

TEST_F(LevelUpTest, AWatchedAdvertClaimsTheRewardDoubled) {
  LogIn();
  // Started before the screen opens, so that the advert button is usable when it is tapped.
  StartAdverts();
  const int coins = Coins();
  auto& screen = Open(3);
  ASSERT_TRUE(screen.AdvertButton()->IsUsable());
  Tap(screen.AdvertButton()->Object());
  // Waits for the callback instead of a fixed time, because the advert has to run first. No
  // question comes between the tap and the claim.
  ASSERT_TRUE(FramesUntil([&] { return Has("closed"); }));
  // Twice the 400 of the plain claim.
  ASSERT_TRUE(FramesUntil([&] { return Coins() == coins + 800; })) << Coins();
  EXPECT_TRUE(Player().ClaimedLevelRewards.at(0));
  EXPECT_EQ(Manager().PopUpCount(), 0);
}

}  // namespace
