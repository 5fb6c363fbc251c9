// BootState: the first real game state. Its Load readies the asset
// provider, loads and shows the loading overlay (which then covers the
// screen until the hub hides it) and loads the dialogs the pop-up manager
// may open in any later state. Its Enter sets up audio, starts the social
// SDK, the ad service and the login (none of them waited for), then waits,
// a frame at a time and without limit, until the player's data is there;
// only then are the stores preloaded and the hub requested.
//
// A backend that does not answer the login or the player's data holds the
// game here behind the overlay: the services show the no-connection pop-up,
// whose refresh is the only retry, and the wait goes on until the data
// arrives. The seven dialog keys stay loaded when the state unloads; it is
// entered once per run.
//
// The constructor also asks for the pop-up manager and the notification
// service, which the state never calls: asking makes them exist, with their
// subscriptions, from start-up (so the first no-connection request is
// served and notifications that fell due while the game was closed show).
#pragma once

#include <string>
#include <vector>

#include "flow/states/BaseStateWithAssets.h"

class IAudioService;
class IAuthenticationService;
class INotificationService;
class IPlayerDataService;
class IPopUpManager;
class IShopController;
class ISignalBus;
class ISocialSdk;
namespace GenericSystems::Ads {
class IAdsProvider;
}
namespace GenericSystems::LoadingOverlay {
class ILoadingOverlayProvider;
}

class BootState final : public BaseStateWithAssets {
 public:
  // The dialogs every later state may open, in the order they load.
  static const std::vector<std::string>& DialogKeys();
  static constexpr const char* SocialSdkFailure = "The social SDK failed to initialise";

  BootState(IAssetProvider& assetProvider, ISignalBus& signalBus, IAudioService& audioService,
            IAuthenticationService& authenticationService, IPlayerDataService& playerDataService,
            IShopController& shopController, GenericSystems::Ads::IAdsProvider& adsProvider,
            GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider, ISocialSdk& socialSdk,
            IPopUpManager& popUpManager, INotificationService& notificationService);

  engine::Routine Load() override;
  engine::Routine Enter() override;
  engine::Routine Exit() override;
  engine::Routine Unload() override;

  // Enter's first steps: audio set up (waited for), then the social SDK and
  // the ad service started (not waited for). A host that plays one level
  // without the boot runs Load and this itself.
  engine::Routine StartServices();
  // An initialised SDK is told at once that the app was activated; else it
  // is started and told once it is up, or the failure is logged. The game
  // goes on either way.
  void InitializeSocialSdk();

 private:
  ISignalBus& signalBus_;
  IAudioService& audioService_;
  IAuthenticationService& authenticationService_;
  IPlayerDataService& playerDataService_;
  IShopController& shopController_;
  GenericSystems::Ads::IAdsProvider& adsProvider_;
  GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider_;
  ISocialSdk& socialSdk_;
};
