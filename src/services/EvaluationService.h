// EvaluationService: on CoreGameSignals.Evaluate grades the played map, pays
// the air coins, stores an improved star count (unlocking the next level),
// claims the three-star reward the first time, and hands the results to the
// evaluation screen with CoreGameSignals.ShowEvaluation. With a backend it
// also sends the run (everything the player did in it, LevelRunRecorder) to
// the backend, which replays it: the stars the backend stores are its own
// grade, and the player's record takes them when they differ from the
// game's; the screen keeps showing the game's grade. A run the backend could
// not be reached for is sent again with the next one (in this session).
#pragma once

#include <vector>

#include "backend/IBackendClient.h"
#include "services/IEvaluationService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/IPuzzleRewardService.h"
#include "services/LevelRunRecorder.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"

class IGameModel;

class EvaluationService final : public IEvaluationService {
 public:
  EvaluationService(ISignalBus& signalBus, IPlayerDataService& playerData, IGameModel& gameModel,
                    IPuzzleRewardService& puzzleRewards, IInventoryService& inventory,
                    IBackendClient* backend = nullptr);
  ~EvaluationService() override;

  // Pays and stores a graded run of level index `level` with `stars` (0 to
  // 3, 0 = failed). Returns whether the run improved the stored stars.
  bool RewardRun(int level, int stars);

 private:
  void OnEvaluate(const CoreGameSignals::Evaluate& signal);
  void SubmitRun(int level);
  void Send(SubmitLevelResultRequest run);

  ISignalBus& signalBus_;
  IPlayerDataService& playerData_;
  IGameModel& gameModel_;
  IPuzzleRewardService& puzzleRewards_;
  IInventoryService& inventory_;
  IBackendClient* backend_;
  LevelRunRecorder run_;
  static constexpr size_t MaxUnsentRuns = 20;
  std::vector<SubmitLevelResultRequest> unsent_;  // runs the backend did not receive, kept for this session
};
