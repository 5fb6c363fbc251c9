// CoreGameSimulationState: the simulation phase of a level. Entering it
// shows the simulation screen, starts the clock, registers every entity of
// the level with the tick manager (the first tick comes in a later frame),
// builds the board anew and plays the phase's music. The game model's
// GameFlowSignals.StartEvaluationMode moves the game on to the evaluation;
// on a tutorial level the tutorial's step overlay is shown and the end of
// the run is the tutorial's to decide.
// Every exit, whether the run ended or was abandoned, stops the clock.
#pragma once

#include <string>
#include <vector>

#include "flow/states/BaseStateWithAssets.h"
#include "flow/states/CorePhaseSteps.h"

namespace engine {
class IRoutineRunner;
}
class IAudioService;
class IGameModel;
class IGridEntityTickManager;
class ISignalBus;
class ITutorialService;
class MapView;
class TutorialOverlayUIPresenter;

class CoreGameSimulationState final : public BaseStateWithAssets {
 public:
  // What Load loads, in order (31 entries; the tutorial overlay twice).
  static const std::vector<std::string>& AssetKeys();

  CoreGameSimulationState(IAssetProvider& assetProvider, IGameModel& gameModel, ISignalBus& signalBus,
                          IGridEntityTickManager& gridEntityTickManager, ITutorialService& tutorialService,
                          engine::IRoutineRunner& routineRunner, IAudioService& audioSystem);
  ~CoreGameSimulationState() override;

  engine::Routine Enter() override;
  engine::Routine Load() override;
  engine::Routine Unload() override;
  engine::Routine Exit() override;

  // Handler of GameFlowSignals.StartEvaluationMode, subscribed from Enter to
  // Exit; asks for the evaluation once per run.
  void GotoEvaluationMode();

  MapView* ActiveMapView() const { return activeMapView; }
  TutorialOverlayUIPresenter* TutorialOverlay() const { return tutorialOverlayUIPresenter; }

 private:
  void BuildPhase();
  // Undoes what BuildPhase made (try-unsubscribe); stopClock: the phase's
  // exit steps (the tick manager cleared, the clock stopped) run too.
  void TearDown(bool stopClock);
  void ShowTutorialOverlay();

  IGameModel& gameModel;
  ISignalBus& signalBus;
  // Holds the gridEntityTickManager: the clock and the registrations go through it.
  CorePhaseSteps phaseSteps_;
  ITutorialService& tutorialService;
  TutorialOverlayUIPresenter* tutorialOverlayUIPresenter = nullptr;
  // Runs the tutorial's late finish of a run.
  engine::IRoutineRunner& routineRunner;
  IAudioService& audioSystem;
  MapView* activeMapView = nullptr;
  bool clockStarted_ = false;
  bool evaluationRequested_ = false;
};
