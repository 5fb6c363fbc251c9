// ILeaderboardService: the parts of the "level" leaderboard around the
// player, global or among the player's friends. A result goes to the
// callback as the backend sent it; a failed fetch never calls it.
#pragma once

#include <functional>
#include <vector>

#include "backend/LeaderboardEntry.h"

class ILeaderboardService {
 public:
  using ResultCallback = std::function<void(const std::vector<LeaderboardEntry>&)>;

  virtual ~ILeaderboardService() = default;
  virtual void GetLeaderboardAroundPlayer(ResultCallback callback) = 0;
  virtual void GetFriendLeaderboardAroundPlayer(ResultCallback callback) = 0;
};
