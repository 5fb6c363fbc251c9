// IAdService: the platform's rewarded-advert service as the game sees it,
// and the listener it reports to (on the main thread).
#pragma once

#include <string>

namespace GenericSystems::Ads {

enum class ShowResult { Finished, Skipped, Failed };

class IAdServiceListener {
 public:
  virtual ~IAdServiceListener() = default;
  virtual void OnAdReady(const std::string& placementId) = 0;
  virtual void OnAdStarted(const std::string& placementId) = 0;
  virtual void OnAdFinished(const std::string& placementId, ShowResult result) = 0;
  virtual void OnAdError(const std::string& message) = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, IAdServiceListener& listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace GenericSystems::Ads
