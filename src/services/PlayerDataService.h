// PlayerDataService: title data, the player's profile and stored progress
// (PlayerData), its upload, the level locks and the building timers.
#pragma once

#include <memory>

#include "backend/IBackendClient.h"
#include "engine/device/IPreferences.h"
#include "engine/util/UtcClock.h"
#include "services/IAuthenticationService.h"
#include "services/ICatalogService.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"

// Holds references to all its collaborators, so they must outlive it. Its backend callbacks
// capture this object, so it must also stay alive until pending requests are answered.
class PlayerDataService final : public IPlayerDataService {
 public:
  // The key under which the countdown is stored; with another key the stored value would no longer
  // be found and the default would apply again.
  static constexpr const char* AppEvaluationCountdownPreference = "AppEvaluationCountdown";
  static constexpr int DefaultEnergyRechargeInterval = 30;  // until title data says otherwise

  PlayerDataService(ISignalBus& signalBus, IBackendClient& backend, IAuthenticationService& authentication,
                    ICatalogService& catalog, engine::IPreferences& preferences, const engine::IUtcClock& clock);
  ~PlayerDataService() override;

  ::PlayerData* PlayerData() override { return playerData_.get(); }
  // Empty until title data has supplied a readable list.
  const std::vector<ItemDrop>& TerminalDropItems() const override { return terminalDropItems_; }
  const std::optional<std::string>& PlayerAvatar() const override { return playerAvatar_; }
  const std::string& DisplayName() const override { return displayName_; }
  const std::string& PlayerId() const override { return playerId_; }
  int AppEvaluationCountdown() const override;
  void SetAppEvaluationCountdown(int value) override;
  int EnergyRechargeInterval() const override { return energyRechargeInterval_; }
  const std::optional<Voucher>& ActiveVoucher() const override { return activeVoucher_; }
  const std::vector<int>& CoffeShopRewards() const { return coffeShopRewards_; }
  const std::vector<int>& TerminalTimerWaitHours() const { return terminalTimerWaitHours_; }

  void LoadTitleData() override;
  void LoadPlayerData() override;
  void UpdateDisplayName(const std::string& displayName, std::function<void(const std::string&)> callback,
                         ErrorCallback onError) override;
  void UpdateAvatar(const std::string& avatar, std::function<void()> callback, ErrorCallback onError) override;
  // Pass an empty onError to have failures reported as a lost connection.
  void UploadPlayerData(ErrorCallback onError) override;
  void UpgradeBuilding(AirportBuilding building, bool gem, std::function<void()> callback) override;
  bool HasUpgradeLevelRequirement(AirportBuilding building) const override;
  bool IsLevelLocked(int level) const override;
  int MaxLevels() const override;
  // For the three timer setters, pass false for upload when the caller uploads the record itself
  // afterwards; otherwise the change stays local.
  void SetNextTerminalTimer(bool upload) override;
  void SetNextEnergyTimer(int delta, bool upload) override;
  void SetNextCoffeShopTimer(bool upload) override;
  int GetCoffeShopRewardAmmount() const override;

 private:
  void OnPlayerAuthenticated();
  void OnItemCatalogLoaded();
  void OnConsumableItemApplied();
  void PadClaimedRewards();
  void ReportProfileError(const BackendError& error);
  void Upload();
  std::string UpgradeItemId(AirportBuilding building) const;

  ISignalBus& signalBus_;
  IBackendClient& backend_;
  ICatalogService& catalog_;
  engine::IPreferences& preferences_;
  const engine::IUtcClock& clock_;

  // Null until the first stored data arrives. After that the object is assigned to but not
  // replaced, so pointers from PlayerData() stay valid as long as the service. The leading :: is
  // needed because the method PlayerData hides the type's name inside the class.
  std::unique_ptr<::PlayerData> playerData_;
  std::vector<ItemDrop> terminalDropItems_;
  // This table and the next are read by building level through TableEntry, which accepts them
  // empty.
  std::vector<int> coffeShopRewards_;
  std::vector<int> terminalTimerWaitHours_;
  // In minutes and always above 0, since LoadTitleData refuses anything else; SetNextEnergyTimer
  // relies on that for its clamp range.
  int energyRechargeInterval_ = DefaultEnergyRechargeInterval;
  std::optional<Voucher> activeVoucher_;
  std::string displayName_;
  std::string playerId_;
  // Empty when the profile has no avatar.
  std::optional<std::string> playerAvatar_;
  bool authenticatedSubscribed_ = false;
};
