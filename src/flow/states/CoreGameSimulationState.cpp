/*
 * Runs the simulation phase of a level. Enter does its work in BuildPhase, the bus calls
 * GotoEvaluationMode when the run ends, and Exit and a failed Enter both clean up through
 * TearDown. Two flags link these steps: clockStarted_ tells a failed Enter whether there is a
 * clock to stop, and evaluationRequested_ lets one end-of-run signal through per entry. Load has
 * to finish before Enter, because the screen, the board and the overlay are instances of the
 * loaded assets.
 */
#include "flow/states/CoreGameSimulationState.h"

#include <stdexcept>

#include "assets/AssetCatalogue.h"
#include "audio/IAudioService.h"
#include "board/views/MapView.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "tutorial/ITutorialService.h"
#include "tutorial/TutorialOverlayUIPresenter.h"

namespace {
using UI = AssetCatalogue::UI;
using Sounds = AssetCatalogue::Sounds;
}  // namespace

const std::vector<std::string>& CoreGameSimulationState::AssetKeys() {
  static const std::vector<std::string> keys = [] {
    // 8 screen entries come first and the board element keys follow; for the 31 entries the header
    // gives, that list supplies 23.
    std::vector<std::string> list{UI::PhaseChangeAnimation, UI::ShopPopUp,      UI::SimulationModeUI,
                                  UI::TutorialOverlay,      UI::SettingsPopUp,  UI::AbortConfirmationPopUp,
                                  UI::TutorialPopUp,        UI::TutorialOverlay};
    list.insert(list.end(), AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end());
    return list;
  }();
  return keys;
}

CoreGameSimulationState::CoreGameSimulationState(IAssetProvider& assetProvider, IGameModel& gameModel,
                                                 ISignalBus& signalBus, IGridEntityTickManager& gridEntityTickManager,
                                                 ITutorialService& tutorialService,
                                                 engine::IRoutineRunner& routineRunner, IAudioService& audioSystem)
    : BaseStateWithAssets(assetProvider),
      gameModel(gameModel),
      signalBus(signalBus),
      phaseSteps_(signalBus, gridEntityTickManager, gameModel),
      tutorialService(tutorialService),
      routineRunner(routineRunner),
      audioSystem(audioSystem) {}

CoreGameSimulationState::~CoreGameSimulationState() {
  // Exit has normally removed the handler already; this covers a state destroyed while its phase
  // is still up.
  signalBus.TryUnsubscribe<GameFlowSignals::StartEvaluationMode>(this, &CoreGameSimulationState::GotoEvaluationMode);
}

engine::Routine CoreGameSimulationState::Load() { co_await LoadAssets(AssetKeys()); }

engine::Routine CoreGameSimulationState::Enter() {
  try {
    BuildPhase();
  } catch (...) {
    // The transition stops here; a clock already started is stopped again.
    TearDown(clockStarted_);
    throw;
  }
  co_await engine::NextFrame{};
}

void CoreGameSimulationState::BuildPhase() {
  IMap* map = gameModel.ActiveMap();
  // Checked before the first side effect, so a missing map fails with nothing subscribed and no
  // clock to stop.
  if (!map) throw std::logic_error("The simulation phase was entered before a level was selected");

  // The same state object serves every run. Were evaluationRequested_ left set from the last one,
  // the end of this run would be ignored.
  clockStarted_ = false;
  evaluationRequested_ = false;
  signalBus.Subscribe<GameFlowSignals::StartEvaluationMode>(this, &CoreGameSimulationState::GotoEvaluationMode);

  GetAssetInstance(UI::SimulationModeUI);

  // The clock's first tick comes in a later frame, after every entity is registered.
  clockStarted_ = true;
  // The flag is set before this call, not after it: if registering an entity throws once the start
  // signal is out, Enter's catch still stops the clock.
  phaseSteps_.EnterSimulation();

  engine::SceneObject* board = GetAssetInstance(AssetCatalogue::GameElements::MapView);
  activeMapView = board->GetComponent<MapView>();
  if (!activeMapView) throw std::runtime_error(std::string(AssetCatalogue::GameElements::MapView) + " has no MapView");
  activeMapView->Load(*map);
  // The start signal went out before this board was made, so the board is told of the phase
  // directly.
  phaseSteps_.ShowSimulationBoard(*activeMapView);

  audioSystem.StopMusic();
  audioSystem.PlayMusic(Sounds::MusicPhase2Loop);
  // Comes after the screen and the board, so that moving the overlay to the last sibling puts it
  // in front of both.
  if (tutorialService.TutorialInProgress()) ShowTutorialOverlay();
}

void CoreGameSimulationState::ShowTutorialOverlay() {
  // A missing overlay costs the tutorial, not the level: the error ends here, BuildPhase finishes
  // normally and the phase runs on without the overlay.
  try {
    engine::SceneObject* overlay = GetAssetInstance(UI::TutorialOverlay);
    overlay->SetAsLastSibling();
    tutorialOverlayUIPresenter = overlay->GetComponent<TutorialOverlayUIPresenter>();
    if (!tutorialOverlayUIPresenter) throw std::runtime_error(std::string(UI::TutorialOverlay) + " has no overlay");
  } catch (const std::exception& error) {
    tutorialService.AbandonTutorial(std::string("the step overlay cannot be shown: ") + error.what());
  }
}

void CoreGameSimulationState::GotoEvaluationMode() {
  // A repeated signal would play the end sound again and ask for a second state change, or start a
  // second tutorial finish.
  if (evaluationRequested_) return;
  evaluationRequested_ = true;
  audioSystem.StopMusic();
  audioSystem.PlaySfx(Sounds::MusicPhase2End);
  // A tutorial run is never evaluated: the tutorial decides what comes next.
  if (tutorialService.TutorialInProgress()) {
    routineRunner.StartRoutine(tutorialService.LateTutorialFinish([this] {
      // The routine belongs to the runner, not to this state, so it can get here after TearDown
      // has released the board. The null pointer then makes the callback do nothing.
      if (!activeMapView) return;
      // Takes away the board alone; the simulation screen and the overlay stay until TearDown.
      ReleaseAssetInstance(&activeMapView->Object());
      activeMapView = nullptr;
    }));
    return;
  }
  signalBus.Fire(GameFlowSignals::GotoState::To<CoreGameEvaluationState>());
}

void CoreGameSimulationState::TearDown(bool stopClock) {
  // Also runs on a half-built phase, so each step copes with something that was never made. The
  // two pointers below lead into instances released here and are cleared with them.
  ReleaseAssetInstances();
  activeMapView = nullptr;
  tutorialOverlayUIPresenter = nullptr;
  signalBus.TryUnsubscribe<GameFlowSignals::StartEvaluationMode>(this, &CoreGameSimulationState::GotoEvaluationMode);
  if (stopClock) phaseSteps_.ExitSimulation();
  clockStarted_ = false;
}

// Whether the run ended or the level was abandoned, the clock stops here.
engine::Routine CoreGameSimulationState::Exit() {
  TearDown(true);
  co_await engine::NextFrame{};
}

engine::Routine CoreGameSimulationState::Unload() {
  // Exit released the instances; the loaded assets themselves are held until here.
  UnloadLoadedAssets();
  co_await engine::NextFrame{};
}
