/*
 * Runs the swap phase of a level, mostly from tween timelines. BuildPhase puts up the board, the
 * swap screen and drag-and-drop, then PlayLevelStart sets two timelines going: one for the slide
 * sound, one for the banner, whose last callback starts the music and the tutorial overlay.
 * GotoSimulationMode cuts both short and plays a third, which ends by asking for the simulation
 * state. The callbacks capture this state and the fades write to its instances, so TearDown kills
 * the timelines before it releases anything.
 */
#include "flow/states/CoreGameSwapState.h"

#include <stdexcept>

#include "assets/AssetCatalogue.h"
#include "audio/IAudioService.h"
#include "board/input/DragDropSystem.h"
#include "board/views/MapView.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "flow/states/CopyOpacity.h"
#include "flow/states/CoreGameSimulationState.h"
#include "loading/ILoadingOverlayProvider.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "tutorial/ITutorialService.h"
#include "tutorial/TutorialOverlayUIPresenter.h"

namespace {
using UI = AssetCatalogue::UI;
using Sounds = AssetCatalogue::Sounds;
}  // namespace

const std::vector<std::string>& CoreGameSwapState::AssetKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list{UI::PhaseChangeAnimation, UI::LevelBeginAnimation};
    // With the 2 keys above and the 6 below, the 23 board element keys make up the 31.
    list.insert(list.end(), AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end());
    list.insert(list.end(), {UI::SwapModeUI, UI::ShopPopUp, UI::TutorialOverlay, UI::SettingsPopUp,
                             UI::AbortConfirmationPopUp, Sounds::PhaseChange});
    return list;
  }();
  return keys;
}

CoreGameSwapState::CoreGameSwapState(IAssetProvider& assetProvider, IGameModel& gameModel, ISignalBus& signalBus,
                                     IAudioService& audioSystem, ITutorialService& tutorialService,
                                     IGridEntityTickManager& gridEntityTickManager,
                                     ILoadingOverlayProvider& loadingOverlayProvider,
                                     IConsumableSystem& /*consumableSystem*/, engine::Container& container,
                                     engine::TweenManager& tweens)
    : BaseStateWithAssets(assetProvider),
      gameModel(gameModel),
      signalBus(signalBus),
      audioSystem(audioSystem),
      tutorialService(tutorialService),
      loadingOverlayProvider(loadingOverlayProvider),
      container(container),
      tweens_(tweens),
      phaseSteps_(signalBus, gridEntityTickManager, gameModel) {}

// The engine may already be gone when the states are: only the bus is touched.
CoreGameSwapState::~CoreGameSwapState() {
  signalBus.TryUnsubscribe<GameFlowSignals::StartSimulationMode>(this, &CoreGameSwapState::GotoSimulationMode);
}

engine::Routine CoreGameSwapState::Load() {
  // The overlay's own assets have to be there before it can show; it then covers the longer load
  // of the phase and stays up until the end of BuildPhase.
  co_await loadingOverlayProvider.Load();
  loadingOverlayProvider.Show();
  co_await LoadAssets(AssetKeys());
}

engine::Routine CoreGameSwapState::Enter() {
  try {
    BuildPhase();
  } catch (...) {
    // The transition stops here; nothing of the half-built phase stays live.
    // The loading overlay stays up.
    TearDown(false);
    throw;
  }
  co_await engine::NextFrame{};
}

void CoreGameSwapState::BuildPhase() {
  IMap* map = gameModel.ActiveMap();
  // Checked before the energy is spent, so entering without a level costs the player nothing.
  if (!map) throw std::logic_error("The swap phase was entered before a level was selected");

  // Tutorial levels cost no energy.
  if (!tutorialService.TutorialInProgress()) signalBus.Fire(MetaGameSignals::ConsumeEnergy{});

  engine::SceneObject* board = GetAssetInstance(AssetCatalogue::GameElements::MapView);
  activeMapView = board->GetComponent<MapView>();
  if (!activeMapView) throw std::runtime_error(std::string(AssetCatalogue::GameElements::MapView) + " has no MapView");
  activeMapView->Load(*map);

  swapUI = GetAssetInstance(UI::SwapModeUI);

  signalBus.Subscribe<GameFlowSignals::StartSimulationMode>(this, &CoreGameSwapState::GotoSimulationMode);
  // Set once Subscribe has returned, so the clean-up of a failed Enter knows whether there is a
  // handler to remove.
  subscribed_ = true;

  _dragDropSystem = container.Make<DragDropSystem>();

  PlayLevelStart();

  // Reached when every step above has succeeded, so what the overlay uncovers is a finished board
  // with the opaque banner already in front.
  loadingOverlayProvider.Hide();
}

void CoreGameSwapState::PlayLevelStart() {
  banner_ = GetAssetInstance(UI::LevelBeginAnimation);
  engine::CanvasGroup& opacity = CopyOpacity(*banner_);
  opacity.alpha = 1.0f;
  banner_->SetAsLastSibling();

  audioSystem.PlaySfx(Sounds::SfxNewLevelDing);
  levelStartSounds_ = tweens_.NewSequence();
  // A timeline of its own, so the sound at 1.0 s falls inside the 2.0 s the banner stands still
  // without splitting that interval in two.
  levelStartSounds_->InsertCallback(SlideSoundAt, [this] { audioSystem.PlaySfx(Sounds::SfxNewLevelSlide); });

  auto fade = tweens_.Fade(opacity, 0.0f, BannerFadeSeconds);
  fade->SetEase(engine::Ease::InQuad);
  bannerTimeline_ = tweens_.NewSequence();
  // The interval of 2.0 s and the fade of 0.25 s put the callback at 2.25 s. By then the fade no
  // longer writes to the banner's CanvasGroup, so the banner can be released.
  bannerTimeline_->AppendInterval(BannerFadeAt).Append(fade).AppendCallback([this] {
    audioSystem.PlayMusic(Sounds::MusicPlayfield);
    if (tutorialService.TutorialInProgress()) ShowTutorialOverlay();
    ReleaseBanner();
  });
}

void CoreGameSwapState::ReleaseBanner() {
  // Both the end of the banner timeline and an early start call this. Whichever comes second finds
  // null, and Banner() does not hand out a released instance.
  if (!banner_) return;
  ReleaseAssetInstance(banner_);
  banner_ = nullptr;
}

void CoreGameSwapState::ShowTutorialOverlay() {
  // Runs from a tween callback, outside the try in Enter. The failure is therefore turned into an
  // abandoned tutorial here instead of being thrown into the tween update.
  try {
    engine::SceneObject* overlay = GetAssetInstance(UI::TutorialOverlay);
    overlay->SetAsLastSibling();
    tutorialOverlayUIPresenter = overlay->GetComponent<TutorialOverlayUIPresenter>();
    if (!tutorialOverlayUIPresenter) throw std::runtime_error(std::string(UI::TutorialOverlay) + " has no overlay");
  } catch (const std::exception& error) {
    tutorialService.AbandonTutorial(std::string("the step overlay cannot be shown: ") + error.what());
  }
}

void CoreGameSwapState::GotoSimulationMode() {
  // The sequence doubles as the mark that the change has begun: it is set from the first start
  // until TearDown resets it, so the next entry can start again.
  if (phaseChange_) return;
  // A start before the banner is over (only the tutorial can: the banner
  // takes the presses) ends the banner, so its music does not follow.
  for (engine::SequenceRef* timeline : {&levelStartSounds_, &bannerTimeline_}) {
    // Killed before ReleaseBanner below, because a running fade still writes to the banner's
    // opacity. The tutorial overlay, due in the same callback as the music, does not come either.
    if (*timeline) (*timeline)->Kill();
    timeline->reset();
  }
  ReleaseBanner();
  phaseChange_ = tweens_.NewSequence();
  try {
    transition = GetAssetInstance(UI::PhaseChangeAnimation);
    engine::CanvasGroup& opacity = CopyOpacity(*transition);
    opacity.alpha = 0.0f;
    transition->SetAsLastSibling();
    auto fade = tweens_.Fade(opacity, 1.0f, PhaseChangeFadeSeconds);
    fade->SetEase(engine::Ease::OutQuad);
    phaseChange_->Append(fade);
  } catch (const NotLoadedException& error) {
    // The phase still changes, on the same timeline, without its picture.
    engine::Log::Error(std::string("The phase change shows nothing: ") + error.what());
    // Takes the place of the 0.5 s fade, so the sound still comes at 0.5 s and the state change at
    // 0.5 + 2.0 = 2.5 s. GetAssetInstance fails before the fade is appended, so the two never add
    // up.
    phaseChange_->AppendInterval(PhaseChangeFadeSeconds);
  }
  // Shared by both branches above. The state change is fired while phaseChange_ is still set, so
  // further starts stay ignored until Exit.
  phaseChange_
      ->AppendCallback([this] {
        audioSystem.StopMusic();
        audioSystem.PlaySfx(Sounds::PhaseChange);
      })
      .AppendInterval(PhaseChangeHoldSeconds)
      .AppendCallback([this] { signalBus.Fire(GameFlowSignals::GotoState::To<CoreGameSimulationState>()); });
}

void CoreGameSwapState::TearDown(bool strictUnsubscribe) {
  // An entry is null when its timeline was not started, as after an Enter that failed early, or
  // was already cut short by GotoSimulationMode.
  for (engine::SequenceRef* timeline : {&levelStartSounds_, &bannerTimeline_, &phaseChange_}) {
    if (*timeline) (*timeline)->Kill();
    timeline->reset();
  }
  // Releases the board, the screen, the banner and the transition together; the pointers below
  // would otherwise dangle.
  ReleaseAssetInstances();
  activeMapView = nullptr;
  swapUI = nullptr;
  banner_ = nullptr;
  transition = nullptr;
  tutorialOverlayUIPresenter = nullptr;
  if (strictUnsubscribe) {
    signalBus.Unsubscribe<GameFlowSignals::StartSimulationMode>(this, &CoreGameSwapState::GotoSimulationMode);
  } else if (subscribed_) {
    signalBus.TryUnsubscribe<GameFlowSignals::StartSimulationMode>(this, &CoreGameSwapState::GotoSimulationMode);
  }
  subscribed_ = false;
  // Runs after a failed Enter too, so no entity stays with the tick manager from a phase that did
  // not come about.
  phaseSteps_.ExitSwap();
  // Null when Enter failed before making it. ShutDown has to come while the object still exists,
  // so it precedes the reset.
  if (_dragDropSystem) {
    _dragDropSystem->ShutDown();
    _dragDropSystem.reset();
  }
}

engine::Routine CoreGameSwapState::Exit() {
  // Strict: Exit follows an Enter that subscribed (a failed Enter undid its own).
  TearDown(true);
  co_await engine::NextFrame{};
}

engine::Routine CoreGameSwapState::Unload() {
  UnloadLoadedAssets();
  co_await engine::NextFrame{};
}
