// SimulatedAdService: an ad service of our own that behaves like a platform
// one. It reports itself initialised a moment after Initialize, makes each
// configured placement ready after a short delay (and again after every
// show; a show asked for while it loads plays once it is ready), and shows an advert as a cover with a countdown that
// the player may skip after a while; the advert then reports finished or skipped. Headless, an advert completes by
// itself after a configurable time.
//
// Timing runs on engine time (frame loop), so it is deterministic.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAdCoverPresenter.h"
#include "ads/IAdService.h"
#include "engine/frame/FrameLoop.h"

namespace GenericSystems::Ads {

struct SimulatedAdSettings {
  std::vector<std::string> placements{"Test"};  // placements the service fills
  double initializationDelay = 0.5;             // seconds until IsInitialized
  double readyDelay = 2.0;                      // seconds until a placement is ready
  double advertLength = 15.0;                   // seconds an advert runs in a window
  double skipAfter = 5.0;                       // seconds before skip is offered
  bool headless = false;                        // no one to watch: complete by itself
  double headlessCompletion = 1.0;              // seconds until a headless advert finishes
};

class SimulatedAdService final : public IAdService {
 public:
  SimulatedAdService(engine::FrameLoop& loop, IAdCoverPresenter& cover, SimulatedAdSettings settings = {});
  ~SimulatedAdService() override;
  SimulatedAdService(const SimulatedAdService&) = delete;
  SimulatedAdService& operator=(const SimulatedAdService&) = delete;

  void Initialize(const std::string& gameId, bool testMode, IAdServiceListener& listener) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;

  // The player pressed skip on the cover; ignored before skip is offered.
  void Skip();
  bool IsShowing() const { return showing_.has_value(); }

 private:
  struct Showing {
    std::string placementId;
    double startedAt = 0.0;
    bool skipRequested = false;
  };
  void OnFrame();
  void Play(const std::string& placementId);
  void Finish(ShowResult result);

  engine::FrameLoop& loop_;
  IAdCoverPresenter& cover_;
  SimulatedAdSettings settings_;
  engine::FrameLoop::CallbackId frameCallback_ = 0;
  IAdServiceListener* listener_ = nullptr;
  std::optional<double> initializeAt_;
  bool initialized_ = false;
  std::map<std::string, double> readyAt_;  // placement -> engine time it becomes ready
  std::map<std::string, bool> ready_;
  std::optional<Showing> showing_;
  std::optional<std::string> pending_;  // asked for while still loading
};

}  // namespace GenericSystems::Ads
