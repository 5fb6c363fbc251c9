/*
 * Turns counter signals into achievement levels bought from the backend. The three handlers pass
 * the counter's new value to Advance, which compares it with the requirement of the next level
 * and, when that is met, buys the achievement item and then the level's reward. The inventory
 * update requested afterwards is what lets the next call see the higher level. Until then busy_,
 * cleared by a timer, holds back further grants.
 */
#include "services/AchievementsService.h"

#include "engine/log/Log.h"
#include "services/CatalogService.h"
#include "services/ItemCustomData.h"
#include "signals/BackendSignals.h"
#include "signals/UISignals.h"

AchievementsService::AchievementsService(ISignalBus& signalBus, IBackendClient& backend, ICatalogService& catalog,
                                         IInventoryService& inventory, engine::IRoutineRunner& routineRunner)
    : signalBus_(signalBus),
      backend_(backend),
      catalog_(catalog),
      inventory_(inventory),
      routineRunner_(routineRunner) {
  // The catalogue may have been loaded before this service was built, in which case its loaded
  // signal has already passed and the list is taken directly.
  if (!catalog_.CatalogItems().empty()) {
    achievements_ = catalog_.GetAchievementsCatalogItems();
  } else {
    signalBus_.Subscribe<BackendSignals::ItemCatalogLoaded>(this, &AchievementsService::OnItemCatalogLoaded);
    waitingForCatalog_ = true;
  }
  signalBus_.Subscribe<AchievementSignals::TotalStarsChangedSignal>(this, &AchievementsService::OnTotalStarsChanged);
  signalBus_.Subscribe<AchievementSignals::ItemsConsumedSignal>(this, &AchievementsService::OnItemsConsumed);
  signalBus_.Subscribe<AchievementSignals::BuildingUpgradedSignal>(this, &AchievementsService::OnBuildingUpgraded);
}

AchievementsService::~AchievementsService() {
  // The timer's routine writes busy_ through this object, so it must not run on after the
  // destructor.
  busyTimer_.Stop();
  if (waitingForCatalog_)
    signalBus_.TryUnsubscribe<BackendSignals::ItemCatalogLoaded>(this, &AchievementsService::OnItemCatalogLoaded);
  signalBus_.TryUnsubscribe<AchievementSignals::TotalStarsChangedSignal>(this,
                                                                         &AchievementsService::OnTotalStarsChanged);
  signalBus_.TryUnsubscribe<AchievementSignals::ItemsConsumedSignal>(this, &AchievementsService::OnItemsConsumed);
  signalBus_.TryUnsubscribe<AchievementSignals::BuildingUpgradedSignal>(this, &AchievementsService::OnBuildingUpgraded);
}

// Runs once: it drops its own subscription, so achievements_ is a copy of the first catalogue
// received and later reloads do not change it.
void AchievementsService::OnItemCatalogLoaded() {
  signalBus_.TryUnsubscribe<BackendSignals::ItemCatalogLoaded>(this, &AchievementsService::OnItemCatalogLoaded);
  waitingForCatalog_ = false;
  achievements_ = catalog_.GetAchievementsCatalogItems();
}

// For example, "achievement_star" and level 2 give "achievement_star_2", which must match the id
// in the catalogue and in the inventory.
std::string AchievementsService::RewardId(const std::string& achievementId, int level) {
  return achievementId + "_" + std::to_string(level);
}

int AchievementsService::GetAchievementLevel(const std::string& achievementId) const {
  return inventory_.GetItemRemainingUses(achievementId);
}

const CatalogItem* AchievementsService::GetAchievementReward(const std::string& achievementId, int level) const {
  return catalog_.GetCatalogItembyId(RewardId(achievementId, level));
}

bool AchievementsService::IsAchievementRewardClaimed(const std::string& achievementId, int level) const {
  return inventory_.GetItemRemainingUses(RewardId(achievementId, level)) == 0;
}

void AchievementsService::ClaimAchievementReward(const std::string& achievementId, int level,
                                                 std::function<void()> callback) {
  inventory_.UnlockContainerItem(RewardId(achievementId, level), std::move(callback));
}

// The signal carries the counter's new total, not the increase; Advance compares it with absolute
// requirements.
void AchievementsService::OnTotalStarsChanged(const AchievementSignals::TotalStarsChangedSignal& signal) {
  Advance(StarAchievement, signal.NewAmmount);
}

void AchievementsService::OnItemsConsumed(const AchievementSignals::ItemsConsumedSignal& signal) {
  Advance(ItemAchievement, signal.NewAmmount);
}

void AchievementsService::OnBuildingUpgraded(const AchievementSignals::BuildingUpgradedSignal& signal) {
  Advance(UpgradeAchievement, signal.NewAmmount);
}

// Grants the next level when value reaches its requirement. With requirements 10, 25, 50 and level
// 1 reached, value is compared with requirements[1], 25: a value of 30 grants level 2, and so does
// 60, as a call moves up one level at most.
void AchievementsService::Advance(const std::string& achievementId, int value) {
  const CatalogItem* item = catalog_.GetCatalogItembyId(achievementId);
  if (!item) return;
  // An item without requirements gets an empty list, so the range check below ends the call.
  const std::vector<int> requirements = ItemCustomData::Of(*item).requirements.value_or(std::vector<int>{});
  const int level = GetAchievementLevel(achievementId);
  // A level equal to the list's size means that every level has been reached; the check also keeps
  // the index below in range.
  if (level < 0 || level >= static_cast<int>(requirements.size())) return;
  if (value < requirements[static_cast<size_t>(level)] || busy_) return;

  // Set before the first request, so a signal that arrives while the purchases run cannot start a
  // second grant from the same old level.
  busy_ = true;
  // The window is a fixed time from here; neither success nor failure of the purchases shortens
  // it.
  busyTimer_ = routineRunner_.StartRoutine(ClearBusyLater());
  // The level counts those already reached, so the one being granted is level + 1, although its
  // requirement sits at index level.
  const std::string rewardId = RewardId(achievementId, level + 1);
  // The purchases are chained: the reward is requested only once the level item was bought, and
  // the inventory update only once both succeeded.
  backend_.PurchaseItem(
      PurchaseItemRequest{CatalogService::CatalogVersion, achievementId, 0, "ST", std::nullopt},
      [this, rewardId](const PurchaseItemResult&) {
        backend_.PurchaseItem(
            PurchaseItemRequest{CatalogService::CatalogVersion, rewardId, 0, "ST", std::nullopt},
            [this](const PurchaseItemResult&) { signalBus_.Fire(BackendSignals::InventoryUpdateRequest{}); },
            [this](const BackendError& error) { ReportShopError(error); });
      },
      [this](const BackendError& error) { ReportShopError(error); });
}

void AchievementsService::ReportShopError(const BackendError& error) {
  signalBus_.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::SHOP, error));
  engine::Log::Error(error.ErrorReport);
}

engine::Routine AchievementsService::ClearBusyLater() {
  co_await engine::WaitSeconds{BusySeconds};
  busy_ = false;
}
