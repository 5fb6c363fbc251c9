// The free grants the backend checks against what it holds: achievement
// levels by the stored stars and the bought upgrades, each achievement
// reward once, and the coffee shop's and the terminal's drops only when the
// building stands and its timer has run out.
#include <gtest/gtest.h>

#include <functional>

#include "BackendFixture.h"

using backendtest::BackendTableFixture;

namespace {

// Later and the clock count in ticks, so the waits below are written as multiples of this.
constexpr engine::UtcTicks Hour = engine::TicksPerHour;

// Sets only the id and the prices; the helpers below add what makes an entry an achievement or a
// reward.
CatalogItem Item(std::string id, std::map<std::string, unsigned> prices) {
  CatalogItem item;
  item.ItemId = std::move(id);
  item.VirtualCurrencyPrices = std::move(prices);
  return item;
}

// The requirements text is pasted into the JSON unquoted, so it must be a JSON array itself: "[3,
// 6]" gives {"requirements":[3, 6]}. The array holds one threshold per level, so its length is the
// number of levels that can be claimed.
CatalogItem Achievement(std::string id, const char* requirements) {
  CatalogItem item = Item(std::move(id), {{"ST", 0}});
  item.Tags = {"achievement"};
  item.CustomData = std::string(R"({"requirements":)") + requirements + "}";
  item.IsStackable = true;
  item.UsageCount = 1;
  return item;
}

// Holds no items, only 50 AC. The price of ST 0 is the one Free sends, as for the achievements.
CatalogItem Reward(std::string id) {
  CatalogItem item = Item(std::move(id), {{"ST", 0}});
  item.Container = CatalogItemContainer{{}, {{"AC", 50}}};
  item.IsStackable = true;
  item.UsageCount = 1;
  return item;
}

}  // namespace

class FreeGrantRulesTest : public BackendTableFixture {
 protected:
  FreeGrantRulesTest() {
    // Two star levels, at 3 and 6 stars; the other two achievements have a single level each, so
    // their second claim is the one past the end.
    content.AddItem(Achievement("achievement_star", "[3, 6]"));
    content.AddItem(Achievement("achievement_upgrade", "[1]"));
    content.AddItem(Achievement("achievement_item", "[5]"));
    for (const char* id : {"achievement_star_1", "achievement_star_2", "achievement_upgrade_1"}) {
      content.AddItem(Reward(id));
    }
    // The price must stay equal to the 100 AC that Buy offers and that the coffee shop test counts
    // in its final balance.
    for (const char* id : {"upgrade_COFFE_SHOP_1", "upgrade_COFFE_SHOP_2", "upgrade_TERMINAL_1"}) {
      content.AddItem(Item(id, {{"AC", 100}}));
    }
    // Each number is the least a level pays, and the most is one short of its double: level 1
    // takes 150 to 299, and level 2 still takes 499.
    content.SetTitleData("coffee_shop_rewards", R"({"array":[150,250]})");
    // Hours by level: a level 1 terminal waits 12.
    content.SetTitleData("terminal_timer_wait_hours", R"({"array":[12,10]})");
    // One drop with the full weight of 10000, so the fixed roll in Terminal lands on it.
    content.SetTitleData("terminal_drop_items", R"({"array":[{"id":"4","weight":10000}]})");
  }

  // Turns an outcome into one comparable code, with None for success, so that a step can expect
  // success and refusal in the same way.
  BackendErrorCode CodeOf(bool ok, const BackendError& error) {
    return ok ? BackendErrorCode::None : static_cast<BackendErrorCode>(error.ErrorCode);
  }
  // Asks for the item at 0 ST, the free price that Achievement and Reward put in the catalogue.
  BackendErrorCode Free(const std::string& ticket, const std::string& itemId) {
    auto outcome = rules->PurchaseItem(ticket, {"live", itemId, 0, "ST", std::nullopt});
    return CodeOf(outcome.Ok(), outcome.Error);
  }
  BackendErrorCode Buy(const std::string& ticket, const std::string& itemId) {
    auto outcome = rules->PurchaseItem(ticket, {"live", itemId, 100, "AC", std::nullopt});
    return CodeOf(outcome.Ok(), outcome.Error);
  }
  // The caller names the amount, which lets a test try both edges of a level's range.
  BackendErrorCode Coffee(const std::string& ticket, int amount) {
    auto outcome = rules->ClaimCoffeeShopCoins(ticket, {amount});
    return CodeOf(outcome.Ok(), outcome.Error);
  }
  BackendErrorCode Terminal(const std::string& ticket) {
    auto outcome = rules->ClaimTerminalDrop(ticket, {1234});
    return CodeOf(outcome.Ok(), outcome.Error);
  }

  // One step of a player's history: what the player asks and what the backend answers.
  struct Step {
    const char* name;
    // Takes the ticket when the step runs, not when the list is built, because Later replaces it
    // in between.
    std::function<BackendErrorCode(const std::string& ticket)> ask;
    BackendErrorCode expected;
  };
  // Steps share one player and build on each other. EXPECT lets the list run on after a failure,
  // so the first failed step is the one to read; later ones may only follow from it.
  void Play(const std::vector<Step>& steps) {
    for (const auto& step : steps) EXPECT_EQ(step.ask(ticket), step.expected) << step.name;
  }
  // Time passes; the player logs in again (a ticket lasts a day).
  std::function<BackendErrorCode(const std::string&)> Later(engine::UtcTicks delta) {
    // Captures delta by value, since the step runs long after this call has returned. The clock
    // moves first, so that the new ticket is issued at the later time.
    return [this, delta](const std::string&) {
      clock.Advance(delta);
      ticket = Login("device-1");
      return BackendErrorCode::None;
    };
  }

  // A member initializer runs before the constructor's body, so the player is logged in before the
  // catalogue above is filled. Later overwrites this ticket.
  std::string ticket = Login("device-1");
};

TEST_P(FreeGrantRulesTest, AchievementLevelsFollowTheStoredCountersAndEachRewardIsGivenOnce) {
  using Code = BackendErrorCode;
  // InvalidRequest only stands for "not None" here, so that a failed set-up step shows up in Play.
  const auto stars = [&](int count) {
    return [this, count](const std::string&) {
      return direct->OperatorSetStars("device-1", count).Ok() ? Code::None : Code::InvalidRequest;
    };
  };
  // The returned lambda copies the item id pointer, so it stays valid after this helper returns;
  // the ids are string literals.
  const auto free = [&](const char* itemId) {
    return [this, itemId](const std::string& t) { return Free(t, itemId); };
  };
  Play({
      {"no stars: no star level", free("achievement_star"), Code::LimitReached},
      {"a reward of a level not reached", free("achievement_star_1"), Code::LimitReached},
      {"three stars stored", stars(3), Code::None},
      {"level 1 by the stored stars", free("achievement_star"), Code::None},
      {"level 2 needs six", free("achievement_star"), Code::LimitReached},
      {"level 1's reward", free("achievement_star_1"), Code::None},
      {"level 1's reward again", free("achievement_star_1"), Code::CouponAlreadyRedeemed},
      {"level 2's reward before level 2", free("achievement_star_2"), Code::LimitReached},
      {"no building raised yet", free("achievement_upgrade"), Code::LimitReached},
      {"an upgrade bought", [this](const std::string& t) { return Buy(t, "upgrade_COFFE_SHOP_1"); }, Code::None},
      {"the upgrade achievement by the bought upgrade", free("achievement_upgrade"), Code::None},
      {"past its last level", free("achievement_upgrade"), Code::LimitReached},
      {"the consumed-items counter is the game's", free("achievement_item"), Code::None},
      {"but only as many levels as it has", free("achievement_item"), Code::LimitReached},
  });
}

// Refused claims must leave the timer alone: 300 and 149 are turned down, and 299 is still paid at
// the same moment. The wait of 19 hours 56 minutes shows the tolerance for differing clocks.
TEST_P(FreeGrantRulesTest, TheCoffeeShopPaysWithinItsLevelsRangeOnceItsTimerRanOut) {
  using Code = BackendErrorCode;
  const auto coffee = [&](int amount) { return [this, amount](const std::string& t) { return Coffee(t, amount); }; };
  const auto later = [&](engine::UtcTicks delta) { return Later(delta); };
  const auto buy = [&](const char* itemId) { return [this, itemId](const std::string& t) { return Buy(t, itemId); }; };
  Play({
      {"no coffee shop", coffee(150), Code::LimitReached},
      {"built", buy("upgrade_COFFE_SHOP_1"), Code::None},
      {"its first coins come 20 hours after", coffee(150), Code::LimitReached},
      {"20 hours later", later(20 * Hour), Code::None},
      {"more than level 1 pays", coffee(300), Code::AmountOutOfRange},
      {"less than level 1 pays", coffee(149), Code::AmountOutOfRange},
      {"within level 1's range", coffee(299), Code::None},
      {"at once again", coffee(150), Code::LimitReached},
      {"four minutes short of 20 hours", later(20 * Hour - 4 * engine::TicksPerMinute), Code::None},
      {"taken: the clocks may differ a little", coffee(150), Code::None},
      {"raised to level 2", buy("upgrade_COFFE_SHOP_2"), Code::None},
      {"20 hours on", later(20 * Hour), Code::None},
      {"level 2's range", coffee(499), Code::None},
  });
  // Only the three accepted claims count: 1000 - 200 + 948 = 1748. A refused claim that paid, or
  // an upgrade charged twice, would show here.
  EXPECT_EQ(Balances(ticket)["AC"], 1000 - 2 * 100 + 299 + 150 + 499);
}

// Buying the building starts the wait, and so does each drop. The claim refused after 11 hours
// must not restart it: one hour more makes the 12, and the next drop is given.
TEST_P(FreeGrantRulesTest, TheTerminalDropsOnlyOnceItsLevelsWaitRanOut) {
  using Code = BackendErrorCode;
  const auto terminal = [&](const std::string& t) { return Terminal(t); };
  const auto later = [&](engine::UtcTicks delta) { return Later(delta); };
  Play({
      {"no terminal", terminal, Code::LimitReached},
      {"built", [this](const std::string& t) { return Buy(t, "upgrade_TERMINAL_1"); }, Code::None},
      {"not yet", terminal, Code::LimitReached},
      {"12 hours later", later(12 * Hour), Code::None},
      {"the drop", terminal, Code::None},
      {"again at once", terminal, Code::LimitReached},
      {"11 hours later", later(11 * Hour), Code::None},
      {"still an hour short", terminal, Code::LimitReached},
      {"one more hour", later(Hour), Code::None},
      {"the next drop", terminal, Code::None},
  });
}

// A terminal raised before the backend held its timer (the operator's grant
// here): its first claim is taken and starts the timer.
TEST_P(FreeGrantRulesTest, ABuildingWithoutAHeldTimerDropsOnceAndThenWaits) {
  // Unlike Buy, this grant leaves no timer behind, so the claim that is refused right after a
  // purchase is accepted here.
  ASSERT_TRUE(direct->OperatorGrantItem("device-1", "upgrade_TERMINAL_1").Ok());
  EXPECT_EQ(Terminal(ticket), BackendErrorCode::None);
  EXPECT_EQ(Terminal(ticket), BackendErrorCode::LimitReached);
}

// Runs each test above once for each entry of AllBackends, with KindName supplying the name
// suffix.
INSTANTIATE_TEST_SUITE_P(Backends, FreeGrantRulesTest, backendtest::AllBackends, backendtest::KindName);
