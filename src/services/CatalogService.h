// CatalogService: the backend's item catalogue, kept in memory after login.
#pragma once

#include "backend/IBackendClient.h"
#include "services/IAuthenticationService.h"
#include "services/ICatalogService.h"
#include "signals/ISignalBus.h"

// The list and item lookups read items_ without contacting the backend; only LoadCatalogItems does
// that, and its result arrives later through a callback.
class CatalogService final : public ICatalogService {
 public:
  // Also used by AchievementsService for its purchases, so they name the same catalogue as the one
  // loaded here.
  static constexpr const char* CatalogVersion = "live";

  CatalogService(ISignalBus& signalBus, IBackendClient& backend, IAuthenticationService& authentication);
  ~CatalogService() override;

  const std::vector<CatalogItem>& CatalogItems() const override { return items_; }
  const CatalogItem* GetCatalogItembyId(const std::string& id) const override;
  std::vector<CatalogItem> GetCatalogItemsbyPrefix(const std::string& prefix) const override;
  std::vector<CatalogItem> GetInventoryCatalogItems() const override;
  std::vector<CatalogItem> GetAchievementsCatalogItems() const override;
  int MaxLevelRewards() const override;
  void LoadCatalogItems() override;

 private:
  void OnPlayerAuthenticated();
  std::vector<CatalogItem> Tagged(const std::string& tag) const;

  ISignalBus& signalBus_;
  IBackendClient& backend_;
  std::vector<CatalogItem> items_;
  // True only when the service was built before login; tells the destructor whether there is a
  // subscription to remove.
  bool subscribed_ = false;
};
