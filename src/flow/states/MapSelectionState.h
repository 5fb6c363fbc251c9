// MapSelectionState: the level map. Load shows the loading overlay and
// loads the map, its overlay, the level pop-ups and the pop-ups the map may
// open; Enter makes the map and then its overlay (so the overlay lies above
// it), plays the meta-game music (the hub's, so it plays on) and hides the
// loading overlay.
#pragma once

#include <string>
#include <vector>

#include "flow/states/BaseStateWithAssets.h"

class IAudioService;
namespace GenericSystems::LoadingOverlay {
class ILoadingOverlayProvider;
}

class MapSelectionState final : public BaseStateWithAssets {
 public:
  MapSelectionState(IAudioService& audioService,
                    GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider,
                    IAssetProvider& assetProvider);

  // The keys Load loads, in order.
  static const std::vector<std::string>& AssetKeys();

  engine::Routine Load() override;
  engine::Routine Enter() override;
  engine::Routine Exit() override;
  engine::Routine Unload() override;

 private:
  IAudioService& audioService;
  GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider;
};
