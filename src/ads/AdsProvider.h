// AdsProvider: the adapter between the screens and the ad service. It turns
// the service's callbacks into AdsSignals on the signal bus.
#pragma once

#include "ads/IAdService.h"
#include "ads/IAdsProvider.h"
#include "engine/routines/IRoutineRunner.h"
#include "signals/ISignalBus.h"

namespace GenericSystems::Ads {

struct AdsConfiguration {
  std::string gameId = "offboard-simulated";  // the ad service's identifier of this game
  bool testMode = true;
};

class AdsProvider final : public IAdsProvider, private IAdServiceListener {
 public:
  AdsProvider(ISignalBus& signalBus, engine::IRoutineRunner& routineRunner, IAdService& adService,
              AdsConfiguration configuration = {});

  bool IsInitialized() const override { return adService_.IsInitialized(); }
  void Initialize() override;
  bool IsReady(const std::string& placementId) const override { return adService_.IsReady(placementId); }
  void Show(const std::string& placementId) override;

 private:
  engine::Routine ShowAdvert(std::string placementId);

  void OnAdReady(const std::string& placementId) override;
  void OnAdStarted(const std::string& placementId) override;
  void OnAdFinished(const std::string& placementId, ShowResult result) override;
  void OnAdError(const std::string& message) override;

  ISignalBus& signalBus_;
  engine::IRoutineRunner& routineRunner_;
  IAdService& adService_;
  AdsConfiguration configuration_;
};

}  // namespace GenericSystems::Ads
