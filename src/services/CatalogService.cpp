/*
 * Fetches the item catalogue once the player is logged in and answers lookups from the copy in
 * memory. Before the first successful load the lookups find nothing, so dependants wait for
 * ItemCatalogLoaded or check that the list is not empty.
 */
#include "services/CatalogService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "signals/BackendSignals.h"
#include "signals/UISignals.h"

CatalogService::CatalogService(ISignalBus& signalBus, IBackendClient& backend, IAuthenticationService& authentication)
    : signalBus_(signalBus), backend_(backend) {
  if (authentication.IsAuthenticated()) {
    LoadCatalogItems();
  } else {
    // The subscription lasts as long as the service, so each later login fetches the catalogue
    // again.
    signalBus_.Subscribe<BackendSignals::PlayerAuthenticated>(this, &CatalogService::OnPlayerAuthenticated);
    subscribed_ = true;
  }
}

CatalogService::~CatalogService() {
  if (subscribed_)
    signalBus_.TryUnsubscribe<BackendSignals::PlayerAuthenticated>(this, &CatalogService::OnPlayerAuthenticated);
}

void CatalogService::OnPlayerAuthenticated() { LoadCatalogItems(); }

// The pointer leads into items_ and is valid only until the next successful load replaces the
// list; callers should not keep it.
const CatalogItem* CatalogService::GetCatalogItembyId(const std::string& id) const {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const CatalogItem& item) { return item.ItemId == id; });
  return it == items_.end() ? nullptr : &*it;
}

std::vector<CatalogItem> CatalogService::GetCatalogItemsbyPrefix(const std::string& prefix) const {
  std::vector<CatalogItem> result;
  std::copy_if(items_.begin(), items_.end(), std::back_inserter(result),
               [&](const CatalogItem& item) { return item.ItemId.starts_with(prefix); });
  return result;
}

// Copies the items carrying exactly this tag, in catalogue order.
std::vector<CatalogItem> CatalogService::Tagged(const std::string& tag) const {
  std::vector<CatalogItem> result;
  std::copy_if(items_.begin(), items_.end(), std::back_inserter(result), [&](const CatalogItem& item) {
    return std::find(item.Tags.begin(), item.Tags.end(), tag) != item.Tags.end();
  });
  return result;
}

std::vector<CatalogItem> CatalogService::GetInventoryCatalogItems() const { return Tagged("inventory"); }
std::vector<CatalogItem> CatalogService::GetAchievementsCatalogItems() const { return Tagged("achievement"); }

// Counts the matching ids and does not read the numbers in them: three such items give 3, whatever
// their endings.
int CatalogService::MaxLevelRewards() const {
  return static_cast<int>(std::count_if(
      items_.begin(), items_.end(), [](const CatalogItem& item) { return item.ItemId.starts_with("account_level"); }));
}

void CatalogService::LoadCatalogItems() {
  backend_.GetCatalogItems(
      GetCatalogItemsRequest{CatalogVersion},
      [this](const GetCatalogItemsResult& result) {
        // Replaced before the signal, because listeners such as AchievementsService read the
        // catalogue inside their handler. A failed load keeps the previous list.
        items_ = result.Catalog;
        signalBus_.Fire(BackendSignals::ItemCatalogLoaded{});
      },
      [this](const BackendError& error) {
        signalBus_.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::CATALOG, error));
        engine::Log::Error(error.ErrorReport);
      });
}
