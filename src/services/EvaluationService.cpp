#include "services/EvaluationService.h"

#include "engine/log/Log.h"
#include "signals/GameFlowSignals.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"

EvaluationService::EvaluationService(ISignalBus& signalBus, IPlayerDataService& playerData, IGameModel& gameModel,
                                     IPuzzleRewardService& puzzleRewards, IInventoryService& inventory,
                                     IBackendClient* backend, ISwapHistory* swapHistory)
    : signalBus_(signalBus),
      playerData_(playerData),
      gameModel_(gameModel),
      puzzleRewards_(puzzleRewards),
      inventory_(inventory),
      backend_(backend),
      swapHistory_(swapHistory) {
  signalBus_.Subscribe<CoreGameSignals::Evaluate>(this, &EvaluationService::OnEvaluate);
  signalBus_.Subscribe<GameFlowSignals::StartSwapMode>(this, &EvaluationService::OnStartSwapMode);
  signalBus_.Subscribe<CoreGameSignals::ToggleDoor>(this, &EvaluationService::OnToggleDoor);
}

EvaluationService::~EvaluationService() {
  signalBus_.TryUnsubscribe<CoreGameSignals::Evaluate>(this, &EvaluationService::OnEvaluate);
  signalBus_.TryUnsubscribe<GameFlowSignals::StartSwapMode>(this, &EvaluationService::OnStartSwapMode);
  signalBus_.TryUnsubscribe<CoreGameSignals::ToggleDoor>(this, &EvaluationService::OnToggleDoor);
}

void EvaluationService::OnStartSwapMode() { doorPresses_.clear(); }

void EvaluationService::OnToggleDoor(const CoreGameSignals::ToggleDoor& signal) {
  doorPresses_.push_back(static_cast<int>(signal.Door));
}

void EvaluationService::SubmitRun(int level) {
  if (!backend_ || !swapHistory_) return;
  SubmitLevelResultRequest run;
  run.Level = level;
  for (const auto& move : swapHistory_->Moves()) {
    run.Swaps.push_back({move.Origin.x, move.Origin.y, move.Target.x, move.Target.y});
  }
  run.Closes = doorPresses_;
  backend_->SubmitLevelResult(
      run,
      [this, level](const SubmitLevelResultResult& result) {
        // The backend's replay decides the stored stars; the screen already showed the game's grade.
        PlayerData* data = playerData_.PlayerData();
        if (!data || level < 0 || level >= static_cast<int>(data->LevelStars.size())) return;
        if (data->LevelStars[level] != result.StoredStars) {
          engine::Log::Warning("The backend's replay of level " + std::to_string(level + 1) + " keeps " +
                               std::to_string(result.StoredStars) + " stars, not " +
                               std::to_string(data->LevelStars[level]));
          data->LevelStars[level] = result.StoredStars;
        }
      },
      [](const BackendError& error) { engine::Log::Error(error.ErrorReport); });
}

bool EvaluationService::RewardRun(int level, int stars) {
  if (stars <= 0) return false;  // a failed run earns nothing and changes no progress
  int amount = puzzleRewards_.CalculateAirCoinReward(level, 1);
  bool firstTime = false;
  PlayerData* data = playerData_.PlayerData();
  if (data && level >= 0 && level < static_cast<int>(data->LevelStars.size()) && data->LevelStars[level] < stars) {
    firstTime = true;
    if (!puzzleRewards_.IsUniqueRewardClaimed(level, stars)) {
      if (stars == 3) inventory_.ClaimPuzzleLevelReward(level + 1, false, {});
      for (int s = 1; s <= stars; ++s) amount += puzzleRewards_.CalculateAirCoinReward(level, s);
    }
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
  SubmitRun(gameModel_.Level());
  results->SetFirstTime(RewardRun(gameModel_.Level(), static_cast<int>(results->Result())));
  signalBus_.Fire(CoreGameSignals::ShowEvaluation(results));
}
