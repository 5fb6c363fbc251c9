/*
 * Passes advert requests to the ad service and turns its reports into signals or log lines.
 * Initialize registers this object as the service's listener; Show starts a routine that waits for
 * the service to be initialised before asking it to play.
 */
#include "ads/AdsProvider.h"

#include "engine/log/Log.h"
#include "signals/AdsSignals.h"

namespace GenericSystems::Ads {

AdsProvider::AdsProvider(ISignalBus& signalBus, engine::IRoutineRunner& routineRunner, IAdService& adService,
                         AdsConfiguration configuration)
    : signalBus_(signalBus),
      routineRunner_(routineRunner),
      adService_(adService),
      configuration_(std::move(configuration)) {}

void AdsProvider::Initialize() {
  if (IsInitialized()) return;
  adService_.Initialize(configuration_.gameId, configuration_.testMode, *this);
}

void AdsProvider::Show(const std::string& placementId) { routineRunner_.StartRoutine(ShowAdvert(placementId)); }

// Takes the id by value: the routine can outlive the call to Show, and a reference would dangle
// after the first wait.
engine::Routine AdsProvider::ShowAdvert(std::string placementId) {
  while (!IsInitialized()) co_await engine::WaitSeconds{0.5};
  adService_.Show(placementId);
}

void AdsProvider::OnAdReady(const std::string& placementId) {
  signalBus_.Fire(AdsSignals::AdsPlacementIsReady(placementId));
}

void AdsProvider::OnAdStarted(const std::string& placementId) { engine::Log::Info("User Started: " + placementId); }

void AdsProvider::OnAdFinished(const std::string& placementId, ShowResult result) {
  // Both Skipped and Failed end up as AdsPlacementFailed, so signal subscribers cannot tell them
  // apart.
  if (result == ShowResult::Finished) {
    signalBus_.Fire(AdsSignals::AdsPlacementFinished(placementId));
  } else {
    signalBus_.Fire(AdsSignals::AdsPlacementFailed(placementId));
  }
}

void AdsProvider::OnAdError(const std::string& message) { engine::Log::Error(message); }

}  // namespace GenericSystems::Ads
