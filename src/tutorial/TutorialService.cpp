#include "tutorial/TutorialService.h"

#include <utility>

#include "assets/IAssetProvider.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/routines/IRoutineRunner.h"
#include "services/IPlayerDataService.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "signals/UISignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

std::string TutorialService::LevelKey(int index) { return "Tutorial_" + std::to_string(index + 1); }

TutorialService::TutorialService(ISignalBus& signalBus, IAssetProvider& assetProvider,
                                 engine::IRoutineRunner& routineRunner, IPlayerDataService& playerDataService,
                                 IGameModel& gameModel, IGameStateMachine& gameStateMachine, GameStateTypes gameStates)
    : signalBus_(signalBus),
      assetProvider_(assetProvider),
      routineRunner_(routineRunner),
      playerDataService_(playerDataService),
      gameModel_(gameModel),
      gameStateMachine_(gameStateMachine),
      gameStates_(gameStates) {}

int TutorialService::Progress() const {
  const ::PlayerData* data = playerDataService_.PlayerData();
  return data ? data->TutorialProgress : -1;
}

void TutorialService::SetProgress(int progress) {
  if (::PlayerData* data = playerDataService_.PlayerData()) data->TutorialProgress = progress;
}

void TutorialService::TriggerTutorial() {
  if (pendingError_) {
    // The hub has come after a tutorial level that could not be used: say so
    // here, over the hub, and offer the tutorial again on a later visit.
    pendingError_ = false;
    inProgress = false;
    ShowError();
    return;
  }
  const int progress = Progress();
  if (progress < 0 || progress >= MAX_TUTORIALS) {
    inProgress = false;
    return;
  }
  signalBus_.Fire(
      UISignals::ShowTutorialPopUp([this] { LoadTutorial(); }, PromptMessage, [this] { CancelTutorial(); }));
}

void TutorialService::LoadTutorial() {
  inProgress = true;
  routineRunner_.StartRoutine(LoadTutorialLevel());
}

engine::Routine TutorialService::LoadTutorialLevel() {
  locked = true;
  const int index = Progress();
  const std::string key = LevelKey(index);
  co_await assetProvider_.LoadAsset(key);
  std::shared_ptr<engine::TextAsset> asset;
  try {
    asset = assetProvider_.GetAsset<engine::TextAsset>(key);
  } catch (const std::exception&) {
    AbandonTutorial(key + " cannot be loaded");
    co_return;
  }
  currentStep_ = 0;
  // The game model keeps its previous map when a text cannot be built: a new
  // map of this level number is the sign that it was.
  if (auto release = std::exchange(releaseBoard_, nullptr)) {
    // The board's views let go of their passengers when their destruction
    // takes effect, at the end of this frame: the map is replaced after it.
    release();
    co_await engine::NextFrame{};
  }
  const IMap* before = gameModel_.ActiveMap();
  signalBus_.Fire(MetaGameSignals::MapSelected(asset->Text(), index));
  assetProvider_.ReleaseAsset(key);
  if (gameModel_.ActiveMap() == nullptr || gameModel_.ActiveMap() == before || gameModel_.Level() != index) {
    AbandonTutorial(key + " is no level that can be built");
    co_return;
  }
  // As a level started from the map: the swap history starts empty.
  signalBus_.Fire(GameFlowSignals::StartSwapMode{});
  signalBus_.Fire(GameFlowSignals::GotoState(gameStates_.coreGameSwapState));
  co_await engine::NextFrame{};
  locked = false;
}

void TutorialService::NextTutorial(bool failed) {
  if (locked) return;
  int progress = Progress();
  if (!failed) SetProgress(++progress);
  playerDataService_.UploadPlayerData({});
  if (progress < MAX_TUTORIALS) {
    routineRunner_.StartRoutine(LoadTutorialLevel());
  } else {
    signalBus_.Fire(GameFlowSignals::GotoState(gameStates_.hubState));
  }
}

void TutorialService::CancelTutorial() {
  SetProgress(-1);
  playerDataService_.UploadPlayerData({});
  inProgress = false;
}

engine::Routine TutorialService::LateTutorialFinish(std::function<void()> releaseBoard) {
  releaseBoard_ = std::move(releaseBoard);
  co_await engine::EndOfFrame{};
  const IMap* map = gameModel_.ActiveMap();
  if (!map) co_return;
  if (EvaluationResults::ForMap(*map)->Result() == Evaluation::FAILED) {
    signalBus_.Fire(CoreGameSignals::StopSimulationTimer{});
    signalBus_.Fire(
        UISignals::ShowTutorialPopUp([this] { NextTutorial(true); }, FailureMessage, [this] { NextTutorial(false); }));
  } else {
    NextTutorial(false);
  }
}

void TutorialService::AbandonTutorial(const std::string& reason) {
  engine::Log::Error("The tutorial stops: " + reason);
  inProgress = false;
  locked = false;
  if (gameStateMachine_.IsActive(gameStates_.hubState)) {
    ShowError();
    return;
  }
  pendingError_ = true;
  signalBus_.Fire(GameFlowSignals::GotoState(gameStates_.hubState));
}

// Yes keeps the progress, so the tutorial is offered again on the next hub
// entry; no declines it, as the prompt's skip does.
void TutorialService::ShowError() {
  signalBus_.Fire(UISignals::ShowConfirmationPopUp(nullptr, ErrorMessage, [this] { CancelTutorial(); }));
}
