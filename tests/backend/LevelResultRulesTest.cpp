// The stars are the backend's: a submitted run is replayed on the game's own
// level files, and only what that replay earns is stored.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "composition/scenario/ReplayLevelVerifier.h"

using backendtest::BackendTableFixture;

namespace {

int CodeOf(BackendErrorCode code) { return static_cast<int>(code); }

// Level 3 (index 2): the drag of solutions.json earns three stars.
constexpr int Level3 = 2;
const LevelSwap WinningSwap{1, 4, 3, 3};

}  // namespace

class LevelResultRulesTest : public BackendTableFixture {
 protected:
  LevelResultRulesTest() : verifier(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Assets" / "Data") {
    direct->SetLevelVerifier(&verifier);
    for (const char* id : {"puzzle_level3", "puzzle_level4", "account_level3"}) {
      CatalogItem reward;
      reward.ItemId = id;
      reward.VirtualCurrencyPrices = {{"ST", 0}};
      reward.Container = CatalogItemContainer{{}, {{"AC", 100}}};
      content.AddItem(reward);
    }
  }

  BackendErrorCode Claim(const std::string& ticket, const std::string& itemId) {
    auto outcome = rules->PurchaseItem(ticket, {"live", itemId, 0, "ST", std::nullopt});
    return outcome.Ok() ? BackendErrorCode::None : static_cast<BackendErrorCode>(outcome.Error.ErrorCode);
  }

  // The stored stars per level, as the game reads them.
  std::string StoredStars(const std::string& ticket) {
    auto data = rules->GetUserData(ticket, {{"level_group_0"}});
    EXPECT_TRUE(data.Ok()) << data.Error.ErrorReport;
    if (!data.Ok() || !data.Value->Data.contains("level_group_0")) return "";
    return data.Value->Data.at("level_group_0").Value;
  }

  ReplayLevelVerifier verifier;
};

TEST_P(LevelResultRulesTest, TheReplayGradesTheRunWhateverTheGameBelieved) {
  struct Case {
    const char* name;
    SubmitLevelResultRequest run;
    BackendErrorCode expected;
    int stars;              // earned by the replay
    const char* afterward;  // level_group_0 after the submission
  };
  const Case cases[] = {
      {"the winning swap", {Level3, {WinningSwap}, {}}, BackendErrorCode::None, 3, R"({"array":[3,3,3,0]})"},
      {"no swap at all", {Level3, {}, {}}, BackendErrorCode::None, 0, R"({"array":[3,3,0]})"},
      {"a swap that loses", {Level3, {{1, 4, 2, 4}}, {}}, BackendErrorCode::None, 0, R"({"array":[3,3,0]})"},
      {"a drag from an empty cell",
       {Level3, {{0, 0, 1, 1}}, {}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"more swaps than the level allows",
       {Level3, {WinningSwap, {3, 3, 1, 4}}, {}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"a level not reached", {Level3 + 2, {}, {}}, BackendErrorCode::InvalidRequest, 0, R"({"array":[3,3,0]})"},
      {"a negative level", {-1, {}, {}}, BackendErrorCode::InvalidRequest, 0, R"({"array":[3,3,0]})"},
      {"a door that is none", {Level3, {}, {7}}, BackendErrorCode::InvalidRequest, 0, R"({"array":[3,3,0]})"},
      {"too many moves",
       {Level3, std::vector<LevelSwap>(1001, WinningSwap), {}},
       BackendErrorCode::RequestTooLarge,
       0,
       R"({"array":[3,3,0]})"},
  };
  int player = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string customId = "device-" + std::to_string(player++);
    const std::string ticket = Login(customId);
    ASSERT_TRUE(direct->OperatorSetStars(customId, 6).Ok());  // levels 1 and 2 with three stars, level 3 reached
    auto outcome = rules->SubmitLevelResult(ticket, c.run);
    if (c.expected == BackendErrorCode::None) {
      ASSERT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
      EXPECT_EQ(outcome.Value->Stars, c.stars);
      EXPECT_EQ(outcome.Value->StoredStars, c.stars);
    } else {
      ASSERT_FALSE(outcome.Ok());
      EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(c.expected)) << outcome.Error.ErrorMessage;
    }
    EXPECT_EQ(StoredStars(ticket), c.afterward);
  }
}

TEST_P(LevelResultRulesTest, ALaterWorseRunKeepsTheBestAndTheGameCannotWriteStarsItself) {
  const std::string ticket = Login("device-1");
  ASSERT_TRUE(direct->OperatorSetStars("device-1", 6).Ok());
  ASSERT_TRUE(rules->SubmitLevelResult(ticket, {Level3, {WinningSwap}, {}}).Ok());

  auto worse = rules->SubmitLevelResult(ticket, {Level3, {}, {}});
  ASSERT_TRUE(worse.Ok()) << worse.Error.ErrorReport;
  EXPECT_EQ(worse.Value->Stars, 0);
  EXPECT_EQ(worse.Value->StoredStars, 3);

  // A forged upload of the player record: the other keys are stored, and
  // the levels it reaches are reached, but with the stored stars only.
  auto forged =
      rules->UpdateUserData(ticket, {{{"level_group_0", R"({"array":[1,0,3,3,3,2]})"}, {"tutorial_progress", "10"}}});
  ASSERT_TRUE(forged.Ok()) << forged.Error.ErrorReport;
  EXPECT_EQ(StoredStars(ticket), R"({"array":[3,3,3,0,0,0]})");
  auto data = rules->GetUserData(ticket, {});
  ASSERT_TRUE(data.Ok());
  EXPECT_EQ(data.Value->Data.at("tutorial_progress").Value, "10");
  // A reached level with no stars gives no reward: the stars are what a replay earned.
  EXPECT_EQ(Claim(ticket, "puzzle_level4"), BackendErrorCode::LimitReached);
}

TEST_P(LevelResultRulesTest, ANewPlayersFirstLevelIsReachedAndRunsNeedATicket) {
  const std::string ticket = Login("device-1");
  auto first = rules->SubmitLevelResult(ticket, {0, {}, {}});
  ASSERT_TRUE(first.Ok()) << first.Error.ErrorReport;
  EXPECT_EQ(first.Value->Stars, first.Value->StoredStars);
  EXPECT_FALSE(rules->SubmitLevelResult("", {0, {}, {}}).Ok());
}

// Account-level and puzzle-level rewards follow the replayed stars: once
// each, and once more for a watched advert within the day's advert rewards.
TEST_P(LevelResultRulesTest, LevelRewardsAreGivenOncePerLevelTheStarsReachAndOnceMoreForAnAdvert) {
  const std::string ticket = Login("device-1");
  ASSERT_TRUE(direct->OperatorSetStars("device-1", 6).Ok());  // account level 2, level 3 reached
  struct Step {
    const char* name;
    std::string itemId;
    BackendErrorCode expected;
  };
  const Step before[] = {
      {"account level 1 is reached", "account_level1", BackendErrorCode::None},
      {"doubled for an advert", "account_level1", BackendErrorCode::None},
      {"a third claim", "account_level1", BackendErrorCode::CouponAlreadyRedeemed},
      {"account level 3 is not reached", "account_level3", BackendErrorCode::LimitReached},
      {"level 3 has no stars yet", "puzzle_level3", BackendErrorCode::LimitReached},
  };
  for (const auto& step : before) EXPECT_EQ(Claim(ticket, step.itemId), step.expected) << step.name;

  ASSERT_TRUE(rules->SubmitLevelResult(ticket, {Level3, {WinningSwap}, {}}).Ok());  // nine stars: account level 3
  const Step after[] = {
      {"three replayed stars on level 3", "puzzle_level3", BackendErrorCode::None},
      {"account level 3 by the replay", "account_level3", BackendErrorCode::None},
      {"level 4 has none", "puzzle_level4", BackendErrorCode::LimitReached},
  };
  for (const auto& step : after) EXPECT_EQ(Claim(ticket, step.itemId), step.expected) << step.name;

  // The day's advert rewards (5) go to energy; no advert is left to double a reward.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(rules->ClaimAdvertEnergy(ticket, {}).Ok()) << i;  // one went to the double
  EXPECT_EQ(Claim(ticket, "puzzle_level3"), BackendErrorCode::AdvertLimitReached);
  clock.Advance(12 * engine::TicksPerHour);  // midnight UTC, the session still valid
  EXPECT_EQ(Claim(ticket, "puzzle_level3"), BackendErrorCode::None) << "a new day's advert";
}

INSTANTIATE_TEST_SUITE_P(Backends, LevelResultRulesTest, backendtest::AllBackends, backendtest::KindName);

// Without a replay the backend cannot grade a run, so it stores nothing.
class LevelResultWithoutReplayTest : public backendtest::BackendFixture {};

TEST_F(LevelResultWithoutReplayTest, ASubmittedRunIsRefused) {
  const std::string ticket = Login("device-1");
  auto outcome = rules->SubmitLevelResult(ticket, {0, {}, {}});
  ASSERT_FALSE(outcome.Ok());
  EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(BackendErrorCode::ServiceUnavailable));
  auto data = rules->GetUserData(ticket, {});
  ASSERT_TRUE(data.Ok());
  EXPECT_TRUE(data.Value->Data.empty());
}
