/*
 * Puts the evaluation screen up, asks over the signal bus for the active map to be graded, and
 * then waits for the signal that leads back to the level map. The grading result does not pass
 * through this state: it travels by signal to the screen. Enter and Exit pair up on the instances
 * and the subscription, Load and Unload on the assets behind them.
 */
#include "flow/states/CoreGameEvaluationState.h"

#include "assets/AssetCatalogue.h"
#include "flow/states/MapSelectionState.h"
#include "services/IPlayerDataService.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "simulation/model/IGameModel.h"

const std::vector<std::string>& CoreGameEvaluationState::AssetKeys() {
  using UI = AssetCatalogue::UI;
  static const std::vector<std::string> keys{UI::EvaluationModeUI, UI::LevelUpScreen, UI::ShopPopUp, UI::EnergyPopUp};
  return keys;
}

CoreGameEvaluationState::CoreGameEvaluationState(IAssetProvider& assetProvider, IGameModel& gameModel,
                                                 ISignalBus& signalBus, IPlayerDataService& playerDataService,
                                                 IEvaluationService&, IAudioService&)
    : BaseStateWithAssets(assetProvider),
      gameModel(gameModel),
      signalBus(signalBus),
      playerDataService(playerDataService) {}

CoreGameEvaluationState::~CoreGameEvaluationState() {
  // For a state destroyed between Enter and Exit, since the bus would keep a handler on a dead
  // object. After an Exit the handler is already gone, hence the Try form.
  signalBus.TryUnsubscribe<GameFlowSignals::ReturnToMap>(this, &CoreGameEvaluationState::OnReturnToMap);
}

engine::Routine CoreGameEvaluationState::Load() { co_await LoadAssets(AssetKeys()); }

engine::Routine CoreGameEvaluationState::Enter() {
  // The screen's presenter subscribes to ShowEvaluation as it is made, so it
  // comes before the grading.
  try {
    evaluationUI = GetAssetInstance(AssetCatalogue::UI::EvaluationModeUI);
    signalBus.Fire(CoreGameSignals::Evaluate(gameModel.ActiveMap()));
    // Comes last in the block: if a step above throws, the catch has instances to undo but no
    // handler to remove.
    signalBus.Subscribe<GameFlowSignals::ReturnToMap>(this, &CoreGameEvaluationState::OnReturnToMap);
  } catch (...) {
    // The transition stops here; the screen does not stay behind.
    ReleaseAssetInstances();
    evaluationUI = nullptr;
    throw;
  }
  co_await engine::NextFrame{};
}

void CoreGameEvaluationState::OnReturnToMap() {
  auto toMap = [this] { signalBus.Fire(GameFlowSignals::GotoState::To<MapSelectionState>()); };
  const PlayerData* data = playerDataService.PlayerData();
  // Missing player data counts as no level-up and goes straight to the map.
  if (data && data->HasLevelUp) {
    signalBus.Fire(UISignals::ShowLevelUp(toMap));
  } else {
    toMap();
  }
}

engine::Routine CoreGameEvaluationState::Exit() {
  ReleaseAssetInstances();
  evaluationUI = nullptr;
  signalBus.TryUnsubscribe<GameFlowSignals::ReturnToMap>(this, &CoreGameEvaluationState::OnReturnToMap);
  co_await engine::NextFrame{};
}

engine::Routine CoreGameEvaluationState::Unload() {
  UnloadLoadedAssets();
  co_await engine::NextFrame{};
}
