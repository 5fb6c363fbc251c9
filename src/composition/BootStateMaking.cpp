// How the container makes the boot state, whose constructor takes services.
#include "ads/IAdsProvider.h"
#include "assets/IAssetProvider.h"
#include "audio/IAudioService.h"
#include "composition/GameStates.h"
#include "loading/ILoadingOverlayProvider.h"
#include "services/IAchievementsService.h"
#include "services/IAuthenticationService.h"
#include "services/INotificationService.h"
#include "services/IPlayerDataService.h"
#include "services/social/ISocialSdk.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "ui/IPopUpManager.h"

template <>
std::unique_ptr<BootState> MakeGameState<BootState>(engine::Container& c) {
  // Nothing asks for the achievements before the first counter signal, which
  // the boot's login already brings: the service must be listening by then.
  c.Resolve<IAchievementsService>();
  return std::make_unique<BootState>(c.Resolve<IAssetProvider>(), c.Resolve<ISignalBus>(), c.Resolve<IAudioService>(),
                                     c.Resolve<IAuthenticationService>(), c.Resolve<IPlayerDataService>(),
                                     c.Resolve<IShopController>(), c.Resolve<GenericSystems::Ads::IAdsProvider>(),
                                     c.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>(),
                                     c.Resolve<ISocialSdk>(), c.Resolve<IPopUpManager>(),
                                     c.Resolve<INotificationService>());
}
