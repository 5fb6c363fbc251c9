// CoreGameEvaluationState: the evaluation phase of a level. Entering it
// shows the evaluation screen and asks for the run to be graded (the
// evaluation service answers at once with CoreGameSignals.ShowEvaluation,
// which the screen, made first, shows). GameFlowSignals.ReturnToMap goes
// back to the level map, after the level-up pop-up when the account level
// rose.
#pragma once

#include <string>
#include <vector>

#include "flow/states/BaseStateWithAssets.h"

class IAudioService;
class IEvaluationService;
class IGameModel;
class IPlayerDataService;
class ISignalBus;

class CoreGameEvaluationState final : public BaseStateWithAssets {
 public:
  // What Load loads, in order (4 keys).
  static const std::vector<std::string>& AssetKeys();

  // The evaluation and audio services are not kept: taking them makes them
  // exist before the first CoreGameSignals.Evaluate.
  CoreGameEvaluationState(IAssetProvider& assetProvider, IGameModel& gameModel, ISignalBus& signalBus,
                          IPlayerDataService& playerDataService, IEvaluationService& evaluationService,
                          IAudioService& audioService);
  ~CoreGameEvaluationState() override;

  engine::Routine Enter() override;
  engine::Routine Load() override;
  engine::Routine Unload() override;
  engine::Routine Exit() override;

  // Handler of GameFlowSignals.ReturnToMap, subscribed from Enter to Exit.
  void OnReturnToMap();

  engine::SceneObject* EvaluationUI() const { return evaluationUI; }

 private:
  IGameModel& gameModel;
  ISignalBus& signalBus;
  IPlayerDataService& playerDataService;
  engine::SceneObject* evaluationUI = nullptr;
};
