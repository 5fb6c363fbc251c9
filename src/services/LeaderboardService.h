// LeaderboardService: ranks players by account level on the backend's
// "level" statistic. From its creation on (the leaderboard screen's first
// build) every player-data upload sends the statistic, even when the level
// did not change; avatar changes, which fire the update without uploading,
// send nothing. Made after the player's data arrived, it sends the level
// once at once too, so the player is on the board the screen fetches first.
// It holds no entries: every fetch asks the backend again.
#pragma once

#include "backend/IBackendClient.h"
#include "services/ILeaderboardService.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"

class LeaderboardService final : public ILeaderboardService {
 public:
  static constexpr const char* leaderboardId = "level";
  static constexpr int MaxEntries = 20;
  static constexpr const char* FailureWarning = "Something went wrong with your first API call.  :(";

  // `playerData` is the player's data if it has arrived.
  LeaderboardService(ISignalBus& signalBus, IBackendClient& backend, const PlayerData* playerData);
  ~LeaderboardService() override;

  void GetLeaderboardAroundPlayer(ResultCallback callback) override;
  void GetFriendLeaderboardAroundPlayer(ResultCallback callback) override;

 private:
  void OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal);
  void SendLevel(int level);
  GetLeaderboardAroundPlayerRequest Request() const;
  static void LogFailure(const BackendError& error);

  ISignalBus& signalBus_;
  IBackendClient& backend_;
};
