// AchievementsService: three achievements follow three counters (total
// stars, consumables applied, the sum of the building levels). The backend
// inventory is their memory: the achievement's own stackable item counts the
// level reached in its uses, and each level's reward container is granted
// into the inventory when the level is reached and opened when it is
// claimed.
//
// A counter signal grants at most one level, and none while an earlier
// grant is in its 3-second window: the level is read from the inventory,
// which is reloaded only after a grant, so two grants must not overlap.
// Signals inside the window are dropped, not queued; the next signal of the
// counter catches up.
#pragma once

#include <string>
#include <vector>

#include "backend/IBackendClient.h"
#include "engine/routines/IRoutineRunner.h"
#include "services/IAchievementsService.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "signals/AchievementSignals.h"
#include "signals/ISignalBus.h"

class AchievementsService final : public IAchievementsService {
 public:
  static constexpr const char* StarAchievement = "achievement_star";
  static constexpr const char* ItemAchievement = "achievement_item";
  static constexpr const char* UpgradeAchievement = "achievement_upgrade";
  static constexpr double BusySeconds = 3.0;

  AchievementsService(ISignalBus& signalBus, IBackendClient& backend, ICatalogService& catalog,
                      IInventoryService& inventory, engine::IRoutineRunner& routineRunner);
  ~AchievementsService() override;

  const std::vector<CatalogItem>& GetAchievements() const override { return achievements_; }
  int GetAchievementLevel(const std::string& achievementId) const override;
  const CatalogItem* GetAchievementReward(const std::string& achievementId, int level) const override;
  bool IsAchievementRewardClaimed(const std::string& achievementId, int level) const override;
  void ClaimAchievementReward(const std::string& achievementId, int level, std::function<void()> callback) override;

  bool Busy() const { return busy_; }

 private:
  static std::string RewardId(const std::string& achievementId, int level);
  void OnItemCatalogLoaded();
  void OnTotalStarsChanged(const AchievementSignals::TotalStarsChangedSignal& signal);
  void OnItemsConsumed(const AchievementSignals::ItemsConsumedSignal& signal);
  void OnBuildingUpgraded(const AchievementSignals::BuildingUpgradedSignal& signal);
  void Advance(const std::string& achievementId, int value);
  void ReportShopError(const BackendError& error);
  engine::Routine ClearBusyLater();

  ISignalBus& signalBus_;
  IBackendClient& backend_;
  ICatalogService& catalog_;
  IInventoryService& inventory_;
  engine::IRoutineRunner& routineRunner_;
  std::vector<CatalogItem> achievements_;
  bool waitingForCatalog_ = false;
  bool busy_ = false;
  engine::RoutineHandle busyTimer_;
};
