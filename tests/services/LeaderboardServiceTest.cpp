// The "level" statistic and the leaderboards around the player, on the real
// embedded backend with other players made as an operator makes them.
#include <gtest/gtest.h>

#include <optional>

#include "ServicesFixture.h"
#include "services/LeaderboardService.h"

namespace {

using servicestest::DeviceId;

// Adds a way to read the stored statistic back and to set up rival players. The account level that
// the tests expect is the total of stars divided by three, rounded down.
class LeaderboardServiceTest : public servicestest::ServicesFixture {
 protected:
  // The player's "level" statistic as the backend holds it, if any.
  std::optional<int> StoredLevel() {
    // Stays empty when the backend holds no "level" entry, which keeps "never sent" apart from a
    // level of 0. An ASSERT in the lambda leaves only the lambda, so a failed inspection also
    // gives an empty result, with the failure recorded.
    std::optional<int> level;
    BeforeStart([&](BackendRules& rules, const std::string&) {
      auto report = rules.OperatorInspect(DeviceId);
      ASSERT_TRUE(report.Ok());
      if (auto it = report.Value->Statistics.find("level"); it != report.Value->Statistics.end()) level = it->second;
    });
    return level;
  }
  void MakePlayer(const std::string& customId, const std::string& name, int stars) {
    BeforeStart([&](BackendRules& rules, const std::string&) {
      ASSERT_TRUE(rules.OperatorCreatePlayer(customId, name).Ok());
      ASSERT_TRUE(rules.OperatorSetStars(customId, stars).Ok());
    });
  }
  // Changes only the running game's record; the backend learns of it at the next upload.
  void SetStars(int level, int stars) { playerData->PlayerData()->UpdateLevelStars(level, stars); }

  // Each test builds it by hand, since the moment it is made matters: the first test needs an
  // upload with no service listening.
  std::unique_ptr<LeaderboardService> leaderboard;
};

TEST_F(LeaderboardServiceTest, TheLevelIsSentOnlyOnceTheServiceExistsAndOnEveryUploadButNotOnAnAvatarChange) {
  StartAndLogIn();
  SetStars(0, 3);  // account level 1
  playerData->UploadPlayerData({});
  Frames(3);
  EXPECT_EQ(StoredLevel(), std::nullopt) << "no statistic before the leaderboard service exists";

  leaderboard = std::make_unique<LeaderboardService>(*bus, *backend, playerData->PlayerData());
  Frames(3);
  EXPECT_EQ(StoredLevel(), 1) << "made after the data arrived, it sends the level at once";

  SetStars(1, 3);  // level 2, not uploaded yet
  // The record is now at 6 stars, level 2, while the backend still holds 1, so a statistic sent by
  // mistake would show here as 2.
  playerData->UpdateAvatar("avatar1", nullptr, nullptr);
  Frames(3);
  EXPECT_EQ(StoredLevel(), 1) << "an avatar change sends no statistic";

  playerData->UploadPlayerData({});
  Frames(3);
  EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(LeaderboardServiceTest, BoardsListThePlayersAroundThePlayerAndTheFriendsBoardOnlyFriends) {
  MakePlayer("friend", "Captain", 14);  // level 4
  MakePlayer("stranger", "Pilot", 30);  // level 10
  BeforeStart([&](BackendRules& rules, const std::string&) {
    ASSERT_TRUE(rules.OperatorSetStars(DeviceId, 6).Ok());  // level 2
    ASSERT_TRUE(rules.OperatorMakeFriends(DeviceId, "friend").Ok());
  });
  StartAndLogIn();
  leaderboard = std::make_unique<LeaderboardService>(*bus, *backend, playerData->PlayerData());

  std::vector<LeaderboardEntry> global, friends;
  bool globalCame = false, friendsCame = false;
  // An empty list would be a valid answer, so a flag beside each copied list tells an empty board
  // from a callback that never ran.
  leaderboard->GetLeaderboardAroundPlayer([&](const std::vector<LeaderboardEntry>& e) {
    global = e;
    globalCame = true;
  });
  leaderboard->GetFriendLeaderboardAroundPlayer([&](const std::vector<LeaderboardEntry>& e) {
    friends = e;
    friendsCame = true;
  });
  Frames(3);
  ASSERT_TRUE(globalCame && friendsCame);

  // Highest level first: 10, 4, then the player's own 2. Position counts from zero, so third place
  // is 2.
  ASSERT_EQ(global.size(), 3u);
  EXPECT_EQ(global[0].DisplayName, "Pilot");
  EXPECT_EQ(global[0].StatValue, 10);
  EXPECT_EQ(global[1].DisplayName, "Captain");
  EXPECT_EQ(global[2].PlayerId, playerData->PlayerId());
  EXPECT_EQ(global[2].DisplayName, std::nullopt) << "the player has no name yet";
  EXPECT_EQ(global[2].Position, 2);

  // The friends board includes the player too; only the stranger is missing.
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0].DisplayName, "Captain");
  EXPECT_EQ(friends[1].PlayerId, playerData->PlayerId());
}

TEST_F(LeaderboardServiceTest, AFailedFetchIsLoggedAndNeverCallsBack) {
  StartServices(/*offline=*/true);
  // Nobody has logged in, so the service is built without a player record and must still accept
  // both requests.
  leaderboard = std::make_unique<LeaderboardService>(*bus, *backend, nullptr);
  engine::CapturingLogSink log;
  int calls = 0;
  leaderboard->GetLeaderboardAroundPlayer([&](const std::vector<LeaderboardEntry>&) { ++calls; });
  leaderboard->GetFriendLeaderboardAroundPlayer([&](const std::vector<LeaderboardEntry>&) { ++calls; });
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, LeaderboardService::FailureWarning));
}

}  // namespace
