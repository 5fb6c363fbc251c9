// The stars are the backend's: a submitted run is replayed on the game's own
// level files, and only what that replay earns is stored.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "composition/scenario/ReplayLevelVerifier.h"

using backendtest::BackendTableFixture;

namespace {

int CodeOf(BackendErrorCode code) { return static_cast<int>(code); }

// Level 3 (index 2): the drag of solutions.json earns three stars, and so
// does a VIP ticket on its one key character, at (0, 4).
constexpr int Level3 = 2;
constexpr int VipTicket = 3;

const LevelRunAction WinningSwap = LevelRunAction::Swap(1, 4, 3, 3);
const LevelRunAction VipOnTheKeyCharacter = LevelRunAction::BoosterOn(VipTicket, 0, 4);

}  // namespace

class LevelResultRulesTest : public BackendTableFixture {
 protected:
  LevelResultRulesTest() : verifier(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Assets" / "Data") {
    direct->SetLevelVerifier(&verifier);
    CatalogItem vip;
    vip.ItemId = "3";
    vip.VirtualCurrencyPrices = {{"AC", 900}};
    vip.IsStackable = true;
    vip.UsageCount = 1;
    content.AddItem(vip);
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

  // What the booster system does on an application: one use consumed.
  void ConsumeOne(const std::string& ticket, const std::string& itemId) {
    auto inventory = rules->GetUserInventory(ticket, {});
    ASSERT_TRUE(inventory.Ok()) << inventory.Error.ErrorReport;
    for (const auto& item : inventory.Value->Inventory) {
      if (item.ItemId != itemId) continue;
      auto consumed = rules->ConsumeItem(ticket, {item.ItemInstanceId, 1});
      ASSERT_TRUE(consumed.Ok()) << consumed.Error.ErrorReport;
      return;
    }
    FAIL() << "no " << itemId << " to consume";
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
      {"the winning swap", {Level3, {WinningSwap}}, BackendErrorCode::None, 3, R"({"array":[3,3,3,0]})"},
      {"no swap at all", {Level3, {}}, BackendErrorCode::None, 0, R"({"array":[3,3,0]})"},
      {"a swap that loses",
       {Level3, {LevelRunAction::Swap(1, 4, 2, 4)}},
       BackendErrorCode::None,
       0,
       R"({"array":[3,3,0]})"},
      {"a drag from an empty cell",
       {Level3, {LevelRunAction::Swap(0, 0, 1, 1)}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"more swaps than the level allows",
       {Level3, {WinningSwap, LevelRunAction::Swap(3, 3, 1, 4)}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"a level not reached", {Level3 + 2, {}}, BackendErrorCode::InvalidRequest, 0, R"({"array":[3,3,0]})"},
      {"a negative level", {-1, {}}, BackendErrorCode::InvalidRequest, 0, R"({"array":[3,3,0]})"},
      {"a door that is none",
       {Level3, {LevelRunAction::DoorPress(7)}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"an action the game does not make",
       {Level3, {[] {
          auto jump = WinningSwap;
          jump.Kind = "teleport";
          return jump;
        }()}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"a swap while the simulation runs",
       {Level3, {[] {
          auto late = WinningSwap;
          late.Tick = 2;
          return late;
        }()}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"ticks out of order",
       {Level3, {LevelRunAction::DoorPress(0, 3), LevelRunAction::DoorPress(0, 1)}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"a door press after the run ended",
       {Level3, {LevelRunAction::DoorPress(0, 400)}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"an undo with no swap to take back",
       {Level3, {LevelRunAction::Undo()}},
       BackendErrorCode::InvalidRequest,
       0,
       R"({"array":[3,3,0]})"},
      {"the winning swap taken back",
       {Level3, {WinningSwap, LevelRunAction::Undo()}},
       BackendErrorCode::None,
       0,
       R"({"array":[3,3,0]})"},
      {"too many moves",
       {Level3, std::vector<LevelRunAction>(1001, WinningSwap)},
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

// A booster counts in the replay only for a use the backend consumed and no
// earlier run was credited with; the others are left out of the replay.
TEST_P(LevelResultRulesTest, ABoosterCountsOnlyForAUseTheBackendConsumed) {
  struct Case {
    const char* name;
    int granted;   // VIP tickets given to the player
    int consumed;  // of them consumed, as the booster system does on each application
    std::vector<LevelRunAction> actions;
    int stars;
    int unpaid;
  };
  const Case cases[] = {
      {"an honest run: one ticket consumed, one applied", 1, 1, {VipOnTheKeyCharacter}, 3, 0},
      {"a forged run: a ticket never consumed", 1, 0, {VipOnTheKeyCharacter}, 0, 1},
      {"one consumed, claimed twice", 2, 1, {LevelRunAction::BoosterOn(VipTicket, 4, 4), VipOnTheKeyCharacter}, 0, 1},
      {"two consumed, both applied", 2, 2, {LevelRunAction::BoosterOn(VipTicket, 4, 4), VipOnTheKeyCharacter}, 3, 0},
      {"applied while the simulation runs", 1, 1, {LevelRunAction::BoosterOn(VipTicket, 0, 4, 1)}, 3, 0},
      {"a booster of another kind was consumed", 1, 1, {LevelRunAction::BoosterOn(4, 0, 4)}, 0, 1},
  };
  int player = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string customId = "booster-" + std::to_string(player++);
    const std::string ticket = Login(customId);
    ASSERT_TRUE(direct->OperatorSetStars(customId, 6).Ok());
    for (int i = 0; i < c.granted; ++i) ASSERT_TRUE(direct->OperatorGrantItem(customId, "3").Ok());
    for (int i = 0; i < c.consumed; ++i) ConsumeOne(ticket, "3");
    auto outcome = rules->SubmitLevelResult(ticket, {Level3, c.actions});
    ASSERT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    EXPECT_EQ(outcome.Value->Stars, c.stars);
    EXPECT_EQ(outcome.Value->StoredStars, c.stars);
    EXPECT_EQ(outcome.Value->UnpaidBoosters, c.unpaid);
  }
}

// A consumed use is credited to one run: the same run sent again replays
// without the booster, while a run the replay refuses spends nothing.
TEST_P(LevelResultRulesTest, AConsumedUseIsCreditedToOneReplayedRun) {
  const std::string ticket = Login("device-1");
  ASSERT_TRUE(direct->OperatorSetStars("device-1", 6).Ok());
  ASSERT_TRUE(direct->OperatorGrantItem("device-1", "3").Ok());
  ConsumeOne(ticket, "3");
  auto refused = rules->SubmitLevelResult(ticket, {Level3, {VipOnTheKeyCharacter, LevelRunAction::Swap(0, 0, 1, 1)}});
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error.ErrorCode, CodeOf(BackendErrorCode::InvalidRequest));

  auto first = rules->SubmitLevelResult(ticket, {Level3, {VipOnTheKeyCharacter}});
  ASSERT_TRUE(first.Ok()) << first.Error.ErrorReport;
  EXPECT_EQ(first.Value->Stars, 3);
  auto again = rules->SubmitLevelResult(ticket, {Level3, {VipOnTheKeyCharacter}});
  ASSERT_TRUE(again.Ok()) << again.Error.ErrorReport;
  EXPECT_EQ(again.Value->Stars, 0);
  EXPECT_EQ(again.Value->UnpaidBoosters, 1);
  EXPECT_EQ(again.Value->StoredStars, 3) << "the best stays";
}

TEST_P(LevelResultRulesTest, ALaterWorseRunKeepsTheBestAndTheGameCannotWriteStarsItself) {
  const std::string ticket = Login("device-1");
  ASSERT_TRUE(direct->OperatorSetStars("device-1", 6).Ok());
  ASSERT_TRUE(rules->SubmitLevelResult(ticket, {Level3, {WinningSwap}}).Ok());

  auto worse = rules->SubmitLevelResult(ticket, {Level3, {}});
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
  auto first = rules->SubmitLevelResult(ticket, {0, {}});
  ASSERT_TRUE(first.Ok()) << first.Error.ErrorReport;
  EXPECT_EQ(first.Value->Stars, first.Value->StoredStars);
  EXPECT_FALSE(rules->SubmitLevelResult("", {0, {}}).Ok());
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

  ASSERT_TRUE(rules->SubmitLevelResult(ticket, {Level3, {WinningSwap}}).Ok());  // nine stars: account level 3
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
  auto outcome = rules->SubmitLevelResult(ticket, {0, {}});
  ASSERT_FALSE(outcome.Ok());
  EXPECT_EQ(outcome.Error.ErrorCode, CodeOf(BackendErrorCode::ServiceUnavailable));
  auto data = rules->GetUserData(ticket, {});
  ASSERT_TRUE(data.Ok());
  EXPECT_TRUE(data.Value->Data.empty());
}
