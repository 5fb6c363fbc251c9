/*
 * Handles the end of a run: the map is graded, the recorded actions go to the backend, the player
 * is rewarded and the result screen is told. The reward uses the local grade at once, without
 * waiting for the backend. The backend's answer may correct the stored stars later, and runs it
 * could not receive wait in unsent_ for the next submission.
 */
#include "services/EvaluationService.h"

#include "engine/log/Log.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/model/IGameModel.h"

EvaluationService::EvaluationService(ISignalBus& signalBus, IPlayerDataService& playerData, IGameModel& gameModel,
                                     IPuzzleRewardService& puzzleRewards, IInventoryService& inventory,
                                     IBackendClient* backend)
    : signalBus_(signalBus),
      playerData_(playerData),
      gameModel_(gameModel),
      puzzleRewards_(puzzleRewards),
      inventory_(inventory),
      backend_(backend),
      run_(signalBus) {
  signalBus_.Subscribe<CoreGameSignals::Evaluate>(this, &EvaluationService::OnEvaluate);
}

EvaluationService::~EvaluationService() {
  signalBus_.TryUnsubscribe<CoreGameSignals::Evaluate>(this, &EvaluationService::OnEvaluate);
}

void EvaluationService::SubmitRun(int level) {
  if (!backend_) return;
  // Runs the backend never received go first, in the order played.
  std::vector<SubmitLevelResultRequest> runs = std::move(unsent_);
  // Emptied before sending, since a failing Send adds its run to unsent_ again; a moved-from
  // vector is not guaranteed to be empty.
  unsent_.clear();
  runs.push_back(SubmitLevelResultRequest{level, run_.Actions()});
  for (auto& run : runs) Send(std::move(run));
}

void EvaluationService::Send(SubmitLevelResultRequest run) {
  const int level = run.Level;
  backend_->SubmitLevelResult(
      run,
      [this, level](const SubmitLevelResultResult& result) {
        // The backend's replay decides the stored stars; the screen already showed the game's grade.
        if (result.UnpaidBoosters > 0) {
          engine::Log::Warning("The backend replayed level " + std::to_string(level + 1) + " without " +
                               std::to_string(result.UnpaidBoosters) + " booster(s) whose use it had not consumed");
        }
        PlayerData* data = playerData_.PlayerData();
        // The player data is fetched anew when the answer arrives and may be missing or have no
        // entry for this level.
        if (!data || level < 0 || level >= static_cast<int>(data->LevelStars.size())) return;
        if (data->LevelStars[level] != result.StoredStars) {
          engine::Log::Warning("The backend's replay of level " + std::to_string(level + 1) + " keeps " +
                               std::to_string(result.StoredStars) + " stars, not " +
                               std::to_string(data->LevelStars[level]));
          // Changes the record in memory only; no upload follows, as the value came from the
          // backend.
          data->LevelStars[level] = result.StoredStars;
        }
      },
      [this, run](const BackendError& error) {
        // Other errors are only logged and their run is dropped, as is a run that finds the list
        // full.
        engine::Log::Error(error.ErrorReport);
        // Not received (no connection): sent again with the next run, so its stars are not lost.
        if (error.Code() == BackendErrorCode::ServiceUnavailable && unsent_.size() < MaxUnsentRuns) {
          unsent_.push_back(run);
        }
      });
}

// Each passed run pays the one-star amount. An improvement whose reward is unclaimed adds the
// amounts for one star up to the stars earned: a first run with 2 stars pays one-star + one-star +
// two-star.
bool EvaluationService::RewardRun(int level, int stars) {
  if (stars <= 0) return false;  // a failed run earns nothing and changes no progress
  int amount = puzzleRewards_.CalculateAirCoinReward(level, 1);
  bool firstTime = false;
  PlayerData* data = playerData_.PlayerData();
  if (data && level >= 0 && level < static_cast<int>(data->LevelStars.size()) && data->LevelStars[level] < stars) {
    firstTime = true;
    if (!puzzleRewards_.IsUniqueRewardClaimed(level, stars)) {
      // This call takes the level number counted from 1, so index 4 is claimed as level 5.
      if (stars == 3) inventory_.ClaimPuzzleLevelReward(level + 1, false, {});
      for (int s = 1; s <= stars; ++s) amount += puzzleRewards_.CalculateAirCoinReward(level, s);
    }
    // The improvement is recorded and the next level's entry opened with 0 stars before the
    // upload, so both are in the data when it starts.
    data->UpdateLevelStars(level, stars);
    data->UpdateLevelStars(level + 1, 0);
    playerData_.UploadPlayerData({});
  }
  inventory_.IncreaseAirCoins(amount, {});
  return firstTime;
}

void EvaluationService::OnEvaluate(const CoreGameSignals::Evaluate& signal) {
  if (!signal.Map) {
    engine::Log::Error("Evaluate without a map");
    return;
  }
  std::shared_ptr<EvaluationResults> results = EvaluationResults::ForMap(*signal.Map);
  // Failed runs are submitted too; only RewardRun turns them away.
  SubmitRun(gameModel_.Level());
  // Set before ShowEvaluation is fired, so the screen finds the flag in the results.
  results->SetFirstTime(RewardRun(gameModel_.Level(), static_cast<int>(results->Result())));
  signalBus_.Fire(CoreGameSignals::ShowEvaluation(results));
}
