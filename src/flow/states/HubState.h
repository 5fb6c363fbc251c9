// HubState: the home screen between levels. Load shows the loading overlay
// and loads the hub menu, its five tab screens and the pop-ups the hub may
// open; Enter makes the hub menu, plays the meta-game music, offers the
// tutorial when it is due, counts the
// app-rating countdown down and hides the overlay. The state listens for
// MetaGameSignals.MapViewSelected for the whole run and moves to the level
// map on it.
#pragma once

#include <string>
#include <vector>

#include "flow/states/BaseStateWithAssets.h"
#include "signals/MetaGameSignals.h"

class IAudioService;
class IPlayerDataService;
class ISignalBus;
class ITutorialService;
namespace GenericSystems::LoadingOverlay {
class ILoadingOverlayProvider;
}

class HubState final : public BaseStateWithAssets {
 public:
  HubState(ISignalBus& signalBus, IAudioService& audioService, IPlayerDataService& playerDataService,
           ITutorialService& tutorialService,
           GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider,
           IAssetProvider& assetProvider);
  ~HubState() override;
  HubState(const HubState&) = delete;
  HubState& operator=(const HubState&) = delete;

  // The keys Load loads, in order.
  static const std::vector<std::string>& AssetKeys();

  engine::Routine Load() override;
  engine::Routine Enter() override;
  engine::Routine Exit() override;
  engine::Routine Unload() override;

  void GoToMapView(const MetaGameSignals::MapViewSelected& signal);

 private:
  void CountDownAppEvaluation();

  ISignalBus& _signalBus;
  IAudioService& audioService;
  IPlayerDataService& playerDataService;
  ITutorialService& tutorialService;
  GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider;
};
