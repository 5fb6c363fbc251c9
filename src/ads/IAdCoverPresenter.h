// IAdCoverPresenter: the on-screen part of a simulated advert, a cover over
// the whole screen with a countdown and a skip control. The service owns the
// timing; the presenter only shows it and reports a press of skip.
#pragma once

#include <functional>
#include <string>

namespace GenericSystems::Ads {

class IAdCoverPresenter {
 public:
  virtual ~IAdCoverPresenter() = default;
  virtual void Open(const std::string& placementId, std::function<void()> onSkip) = 0;
  virtual void Update(double secondsLeft, bool canSkip) = 0;
  virtual void Close() = 0;
};

// Draws nothing: headless runs, where nobody watches.
class NullAdCoverPresenter final : public IAdCoverPresenter {
 public:
  void Open(const std::string&, std::function<void()>) override {}
  void Update(double, bool) override {}
  void Close() override {}
};

}  // namespace GenericSystems::Ads
