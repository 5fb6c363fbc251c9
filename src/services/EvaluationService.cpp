#include "services/EvaluationService.h"

#include "engine/log/Log.h"

// The grading itself belongs to the simulation; the service only needs its
// results type and the game model's level.
#if __has_include("simulation/evaluation/EvaluationResults.h")
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/model/IGameModel.h"
#define OFFBOARD_HAS_SIMULATION 1
#endif

EvaluationService::EvaluationService(ISignalBus& signalBus, IPlayerDataService& playerData, IGameModel& gameModel,
                                     IPuzzleRewardService& puzzleRewards, IInventoryService& inventory)
    : signalBus_(signalBus),
      playerData_(playerData),
      gameModel_(gameModel),
      puzzleRewards_(puzzleRewards),
      inventory_(inventory) {
  signalBus_.Subscribe<CoreGameSignals::Evaluate>(this, &EvaluationService::OnEvaluate);
}

EvaluationService::~EvaluationService() {
  signalBus_.TryUnsubscribe<CoreGameSignals::Evaluate>(this, &EvaluationService::OnEvaluate);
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
#ifdef OFFBOARD_HAS_SIMULATION
  if (!signal.Map) {
    engine::Log::Error("Evaluate without a map");
    return;
  }
  std::shared_ptr<EvaluationResults> results = EvaluationResults::ForMap(*signal.Map);
  results->SetFirstTime(RewardRun(gameModel_.Level(), static_cast<int>(results->Result())));
  signalBus_.Fire(CoreGameSignals::ShowEvaluation(results));
#else
  (void)signal;
  (void)gameModel_;
  engine::Log::Error("Evaluate: this build has no simulation to grade the run");
#endif
}
