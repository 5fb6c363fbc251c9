// LeaderboardEntry: one row of a leaderboard around the player.
#pragma once

#include <optional>
#include <string>

struct LeaderboardEntry {
  int Position = 0;  // from 0
  std::optional<std::string> DisplayName;
  std::string PlayerId;
  int StatValue = 0;
  std::optional<std::string> AvatarUrl;
};
