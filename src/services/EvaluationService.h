// EvaluationService: on CoreGameSignals.Evaluate grades the played map, pays
// the air coins, stores an improved star count (unlocking the next level),
// claims the three-star reward the first time, and hands the results to the
// evaluation screen with CoreGameSignals.ShowEvaluation.
#pragma once

#include "services/IEvaluationService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/IPuzzleRewardService.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"

class IGameModel;

class EvaluationService final : public IEvaluationService {
 public:
  EvaluationService(ISignalBus& signalBus, IPlayerDataService& playerData, IGameModel& gameModel,
                    IPuzzleRewardService& puzzleRewards, IInventoryService& inventory);
  ~EvaluationService() override;

  // Pays and stores a graded run of level index `level` with `stars` (0 to
  // 3, 0 = failed). Returns whether the run improved the stored stars.
  bool RewardRun(int level, int stars);

 private:
  void OnEvaluate(const CoreGameSignals::Evaluate& signal);

  ISignalBus& signalBus_;
  IPlayerDataService& playerData_;
  IGameModel& gameModel_;
  IPuzzleRewardService& puzzleRewards_;
  IInventoryService& inventory_;
};
