#pragma once

#include <string>

namespace GenericSystems::Ads {

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows the advert once the ad service is initialised; returns at once.
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace GenericSystems::Ads
