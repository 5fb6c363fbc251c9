/*
 * Sends the player's level to one backend statistic and reads two rankings of that same statistic,
 * one general and one among friends. Levels come from the constructor's argument once and from
 * player-data signals afterwards. All calls share one failure handler, which only logs.
 */
#include "services/LeaderboardService.h"

#include "engine/log/Log.h"
#include "signals/values/PlayerData.h"

LeaderboardService::LeaderboardService(ISignalBus& signalBus, IBackendClient& backend, const PlayerData* playerData)
    : signalBus_(signalBus), backend_(backend) {
  signalBus_.Subscribe<BackendSignals::PlayerDataUpdateResult>(this, &LeaderboardService::OnPlayerDataUpdateResult);
  // The pointer is used only here and not kept; later levels are read from the signal.
  if (playerData) SendLevel(playerData->PlayerLevel());
}

LeaderboardService::~LeaderboardService() {
  signalBus_.TryUnsubscribe<BackendSignals::PlayerDataUpdateResult>(this,
                                                                    &LeaderboardService::OnPlayerDataUpdateResult);
}

void LeaderboardService::OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal) {
  // Signals without the Update flag are passed over.
  if (signal.Update) SendLevel(signal.PlayerData.PlayerLevel());
}

void LeaderboardService::SendLevel(int level) {
  UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back(StatisticUpdate{leaderboardId, level});
  backend_.UpdatePlayerStatistics(
      request, [](const EmptyResult&) { engine::Log::Info("UploadSuccessful"); }, &LeaderboardService::LogFailure);
}

// Both rankings use this one request, so they have the same size and show the same fields.
GetLeaderboardAroundPlayerRequest LeaderboardService::Request() const {
  GetLeaderboardAroundPlayerRequest request;
  request.StatisticName = leaderboardId;
  request.MaxResultsCount = MaxEntries;
  request.ShowDisplayName = true;
  request.ShowAvatarUrl = true;
  return request;
}

void LeaderboardService::GetLeaderboardAroundPlayer(ResultCallback callback) {
  backend_.GetLeaderboardAroundPlayer(
      Request(),
      [callback](const GetLeaderboardAroundPlayerResult& result) {
        // Runs only on success: after a failure the caller hears nothing. The handler captures the
        // caller's callback and not the service.
        if (callback) callback(result.Leaderboard);
      },
      &LeaderboardService::LogFailure);
}

void LeaderboardService::GetFriendLeaderboardAroundPlayer(ResultCallback callback) {
  backend_.GetFriendLeaderboardAroundPlayer(
      Request(),
      [callback](const GetLeaderboardAroundPlayerResult& result) {
        if (callback) callback(result.Leaderboard);
      },
      &LeaderboardService::LogFailure);
}

// Static, so it can be handed over as a plain function without tying a request to this object.
void LeaderboardService::LogFailure(const BackendError& error) {
  engine::Log::Warning(FailureWarning);
  engine::Log::Error(error.ErrorReport);
}
