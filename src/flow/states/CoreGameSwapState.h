// CoreGameSwapState: the swap phase of a level. Entering it spends one
// energy, builds the board of the level the game model holds, shows the swap
// screen, starts drag-and-drop and plays the level-start banner over
// everything; GameFlowSignals.StartSimulationMode plays the phase change and
// then moves the game on to the simulation. On a tutorial level no energy
// is spent and the tutorial's step overlay comes in front of everything
// when the banner has gone.
//
// Timelines, on engine time from the step's start:
//   Enter:   0 s ding; 1 s slide; 2 s to 2.25 s the banner fades out, then
//            the playfield music starts, the tutorial overlay comes (on a
//            tutorial level) and the banner goes.
//   Start:   0 s to 0.5 s the phase change fades in, then the music stops and
//            the phase-change sound plays; 2.5 s GotoState simulation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "flow/states/BaseStateWithAssets.h"
#include "flow/states/CorePhaseSteps.h"

namespace engine {
class Container;
class TweenManager;
}  // namespace engine
namespace GenericSystems::LoadingOverlay {
class ILoadingOverlayProvider;
}
class DragDropSystem;
class IConsumableSystem;
class IAudioService;
class IGameModel;
class IGridEntityTickManager;
class ISignalBus;
class ITutorialService;
class MapView;
class TutorialOverlayUIPresenter;

class CoreGameSwapState final : public BaseStateWithAssets {
 public:
  using ILoadingOverlayProvider = GenericSystems::LoadingOverlay::ILoadingOverlayProvider;

  static constexpr double SlideSoundAt = 1.0;
  static constexpr double BannerFadeAt = 2.0;
  static constexpr double BannerFadeSeconds = 0.25;
  static constexpr double PhaseChangeFadeSeconds = 0.5;
  static constexpr double PhaseChangeHoldSeconds = 2.0;

  // What Load loads, in order (31 keys).
  static const std::vector<std::string>& AssetKeys();

  // The consumable system is taken so that it exists, with its
  // subscriptions, from the creation of the core game states on; the state
  // does not call it.
  CoreGameSwapState(IAssetProvider& assetProvider, IGameModel& gameModel, ISignalBus& signalBus,
                    IAudioService& audioSystem, ITutorialService& tutorialService,
                    IGridEntityTickManager& gridEntityTickManager, ILoadingOverlayProvider& loadingOverlayProvider,
                    IConsumableSystem& consumableSystem, engine::Container& container, engine::TweenManager& tweens);
  ~CoreGameSwapState() override;

  engine::Routine Enter() override;
  engine::Routine Load() override;
  engine::Routine Unload() override;
  engine::Routine Exit() override;

  // Handler of GameFlowSignals.StartSimulationMode, subscribed from Enter
  // to Exit. The phase change plays once; a second start is ignored.
  void GotoSimulationMode();

  MapView* ActiveMapView() const { return activeMapView; }
  DragDropSystem* ActiveDragDropSystem() const { return _dragDropSystem.get(); }
  engine::SceneObject* SwapUI() const { return swapUI; }
  // The level-start banner while it shows, and the phase-change animation.
  engine::SceneObject* Banner() const { return banner_; }
  engine::SceneObject* Transition() const { return transition; }
  // The tutorial's step overlay, on a tutorial level once the banner has gone.
  TutorialOverlayUIPresenter* TutorialOverlay() const { return tutorialOverlayUIPresenter; }

 private:
  void BuildPhase();
  // Undoes what BuildPhase made: for Exit, with a strict unsubscribe, and for
  // an Enter that failed half way.
  void TearDown(bool strictUnsubscribe);
  void PlayLevelStart();
  void ReleaseBanner();
  void ShowTutorialOverlay();

  IGameModel& gameModel;
  ISignalBus& signalBus;
  IAudioService& audioSystem;
  ITutorialService& tutorialService;
  ILoadingOverlayProvider& loadingOverlayProvider;
  engine::Container& container;
  engine::TweenManager& tweens_;
  // Holds the gridEntityTickManager: the swap's exit clears it there.
  CorePhaseSteps phaseSteps_;

  MapView* activeMapView = nullptr;
  engine::SceneObject* swapUI = nullptr;
  std::unique_ptr<DragDropSystem> _dragDropSystem;
  TutorialOverlayUIPresenter* tutorialOverlayUIPresenter = nullptr;
  engine::SceneObject* transition = nullptr;
  engine::SceneObject* banner_ = nullptr;
  bool subscribed_ = false;
  engine::SequenceRef levelStartSounds_;
  engine::SequenceRef bannerTimeline_;
  engine::SequenceRef phaseChange_;
};
