/*
 * Shows the hub menu and runs the small jobs due on each visit. Load raises the loading overlay
 * and Enter lowers it once the menu, the music, the tutorial and the rating countdown have been
 * dealt with; Exit drops the instances and Unload the assets. The way out to the level map is a
 * signal handler that lives from constructor to destructor, independent of Enter and Exit. The
 * countdown is kept by the player data service, so it carries on from one visit to the next.
 */
#include "flow/states/HubState.h"

#include "assets/AssetCatalogue.h"
#include "audio/IAudioService.h"
#include "flow/states/MapSelectionState.h"
#include "loading/ILoadingOverlayProvider.h"
#include "services/IPlayerDataService.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "tutorial/ITutorialService.h"

HubState::HubState(ISignalBus& signalBus, IAudioService& audioService, IPlayerDataService& playerDataService,
                   ITutorialService& tutorialService,
                   GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider,
                   IAssetProvider& assetProvider)
    : BaseStateWithAssets(assetProvider),
      _signalBus(signalBus),
      audioService(audioService),
      playerDataService(playerDataService),
      tutorialService(tutorialService),
      loadingOverlayProvider(loadingOverlayProvider) {
  // Only hub screens fire it, so it may stay subscribed while other states run.
  _signalBus.Subscribe<MetaGameSignals::MapViewSelected>(this, &HubState::GoToMapView);
}

// Pairs with the constructor, not with Exit, so this is where the handler normally goes.
HubState::~HubState() { _signalBus.TryUnsubscribe<MetaGameSignals::MapViewSelected>(this, &HubState::GoToMapView); }

const std::vector<std::string>& HubState::AssetKeys() {
  using UI = AssetCatalogue::UI;
  static const std::vector<std::string> keys{UI::HubMenu,
                                             UI::Shop,
                                             UI::Airport,
                                             UI::Achievements,
                                             UI::Inventory,
                                             UI::AirportUpgradePopUp,
                                             UI::ShopPopUp,
                                             UI::Leaderboard,
                                             UI::SettingsPopUp,
                                             UI::RewardPopUp,
                                             UI::EnergyPopUp,
                                             UI::TutorialPopUp,
                                             UI::AccountLevelPopUp,
                                             UI::AvatarSelectionPopup,
                                             UI::ItemInfoPopUp,
                                             UI::AppEvaluationPopUp,
                                             UI::AirportUpgradeDetailPopUp,
                                             UI::AddFriendPopUp,
                                             UI::ItemSelectPopUp};
  return keys;
}

engine::Routine HubState::Load() {
  // The overlay must be loaded before it can show, and it shows before the long list of hub assets
  // starts loading.
  co_await loadingOverlayProvider.Load();
  loadingOverlayProvider.Show();
  co_await LoadAssets(AssetKeys());
}

engine::Routine HubState::Enter() {
  // The returned pointer is not kept: nothing here touches the menu again, and Exit releases it
  // with the other instances.
  GetAssetInstance(AssetCatalogue::UI::HubMenu);
  audioService.PlayMusic(AssetCatalogue::Sounds::MusicMetagame);
  tutorialService.TriggerTutorial();
  CountDownAppEvaluation();
  // Comes last, so the hub is uncovered when the steps above are done.
  loadingOverlayProvider.Hide();
  // Makes this function a coroutine, which the Routine return type needs as nothing here is
  // awaited. Unlike Exit and Unload, it finishes without waiting a frame.
  co_return;
}

engine::Routine HubState::Exit() {
  ReleaseAssetInstances();
  co_await engine::NextFrame{};
}

engine::Routine HubState::Unload() {
  UnloadLoadedAssets();
  co_await engine::NextFrame{};
}

void HubState::GoToMapView(const MetaGameSignals::MapViewSelected&) {
  // Just asks for the change of state; releasing the hub's instances is left to Exit.
  _signalBus.Fire(GameFlowSignals::GotoState::To<MapSelectionState>());
}

// The rating request comes on the hub entry that finds the countdown at 0,
// and again on every later one until the rating pop-up or the player data
// sets another value; a negative value switches it off.
void HubState::CountDownAppEvaluation() {
  const int countdown = playerDataService.AppEvaluationCountdown();
  // A stored 2 becomes 1 on this entry and 0 on the next, both without a request; the entry after
  // that finds 0 and asks. The 0 is not changed here.
  if (countdown >= 1) {
    playerDataService.SetAppEvaluationCountdown(countdown - 1);
  } else if (countdown == 0) {
    _signalBus.Fire(UISignals::ShowAppEvaluationPopUp{});
  }
}
