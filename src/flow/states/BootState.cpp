#include "flow/states/BootState.h"

#include "ads/IAdsProvider.h"
#include "assets/AssetCatalogue.h"
#include "audio/IAudioService.h"
#include "engine/log/Log.h"
#include "flow/states/HubState.h"
#include "loading/ILoadingOverlayProvider.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "services/social/ISocialSdk.h"
#include "shop/IShopController.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"

const std::vector<std::string>& BootState::DialogKeys() {
  using UI = AssetCatalogue::UI;
  static const std::vector<std::string> keys{UI::ConfirmationPopUp, UI::SettingsPopUp, UI::ItemPurchasePopUp,
                                             UI::NoConnectionPopUp, UI::HintPopUp,     UI::PurchaseConfirmationPopUp,
                                             UI::RedeemVoucherPopUp};
  return keys;
}

BootState::BootState(IAssetProvider& assetProvider, ISignalBus& signalBus, IAudioService& audioService,
                     IAuthenticationService& authenticationService, IPlayerDataService& playerDataService,
                     IShopController& shopController, GenericSystems::Ads::IAdsProvider& adsProvider,
                     GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider,
                     ISocialSdk& socialSdk, IPopUpManager& /*popUpManager*/,
                     INotificationService& /*notificationService*/)
    : BaseStateWithAssets(assetProvider),
      signalBus_(signalBus),
      audioService_(audioService),
      authenticationService_(authenticationService),
      playerDataService_(playerDataService),
      shopController_(shopController),
      adsProvider_(adsProvider),
      loadingOverlayProvider_(loadingOverlayProvider),
      socialSdk_(socialSdk) {}

engine::Routine BootState::Load() {
  co_await _assetProvider.Initialize();
  co_await loadingOverlayProvider_.Load();
  loadingOverlayProvider_.Show();
  // A dialog that fails to load is logged by the provider and left out.
  co_await LoadAssets(DialogKeys());
}

engine::Routine BootState::Enter() {
  co_await StartServices();
  // Without a callback a failed login shows the no-connection pop-up, whose
  // refresh logs in again.
  authenticationService_.Authenticate({});
  // The player-data service loads once the login has succeeded; the first
  // check is in this frame, so the hub comes a frame later at the earliest.
  while (!playerDataService_.PlayerData()) co_await engine::NextFrame{};
  // The stores sell what the player's session may buy: not before the data.
  shopController_.PreloadAll();
  signalBus_.Fire(GameFlowSignals::GotoState::To<HubState>());
}

engine::Routine BootState::StartServices() {
  co_await audioService_.SetupAudio();
  InitializeSocialSdk();
  adsProvider_.Initialize();
}

void BootState::InitializeSocialSdk() {
  if (socialSdk_.IsInitialized()) {
    socialSdk_.ActivateApp();
    return;
  }
  ISocialSdk& sdk = socialSdk_;
  sdk.Initialize([&sdk] {
    if (sdk.IsInitialized()) {
      sdk.ActivateApp();
    } else {
      engine::Log::Error(SocialSdkFailure);
    }
  });
}

engine::Routine BootState::Exit() {
  ReleaseAssetInstances();
  co_await engine::NextFrame{};
}

// The dialogs stay loaded: the boot is never entered again and no later
// state loads them.
engine::Routine BootState::Unload() { co_await engine::NextFrame{}; }
