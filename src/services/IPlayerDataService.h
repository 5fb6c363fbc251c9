/*
 * Joins three things callers need from the player's record: the data itself, settings read from
 * title data, and the operations that change or upload them. Loading is separate from reading, so
 * a reader must cope with data that is not there yet. InventoryService, for example, edits the
 * PlayerData it gets here in place and then calls UploadPlayerData to store the change.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "signals/values/AirportBuilding.h"
#include "signals/values/BackendError.h"
#include "signals/values/PlayerData.h"

// One entry of title data "terminal_drop_items": weights are ascending
// thresholds on a scale of 10000.
struct ItemDrop {
  std::string id;
  int weight = 0;
};

// Title data "voucher_code": the one voucher redeemed without the backend's coupons.
struct Voucher {
  std::string item;
  std::string code;
};

class IPlayerDataService {
 public:
  using ErrorCallback = std::function<void(const BackendError&)>;

  virtual ~IPlayerDataService() = default;
  // The pointer is not const: callers write through it. InventoryService asks for it again inside
  // its callbacks instead of keeping it across a request.
  virtual ::PlayerData* PlayerData() = 0;  // null until loaded
  virtual const std::vector<ItemDrop>& TerminalDropItems() const = 0;
  virtual const std::optional<std::string>& PlayerAvatar() const = 0;
  virtual const std::string& DisplayName() const = 0;
  virtual const std::string& PlayerId() const = 0;
  virtual int AppEvaluationCountdown() const = 0;
  virtual void SetAppEvaluationCountdown(int value) = 0;
  virtual int EnergyRechargeInterval() const = 0;  // minutes
  virtual const std::optional<Voucher>& ActiveVoucher() const = 0;
  virtual void LoadTitleData() = 0;
  virtual void LoadPlayerData() = 0;
  virtual void UpdateDisplayName(const std::string& displayName, std::function<void(const std::string&)> callback,
                                 ErrorCallback onError) = 0;
  virtual void UpdateAvatar(const std::string& avatar, std::function<void()> callback, ErrorCallback onError) = 0;
  virtual void UploadPlayerData(ErrorCallback onError) = 0;
  virtual void UpgradeBuilding(AirportBuilding building, bool gem, std::function<void()> callback) = 0;
  virtual bool HasUpgradeLevelRequirement(AirportBuilding building) const = 0;
  virtual bool IsLevelLocked(int level) const = 0;
  virtual int MaxLevels() const = 0;
  virtual void SetNextTerminalTimer(bool upload) = 0;
  // InventoryService passes as `delta` the whole minutes left over after counting full recharge
  // intervals, or 0 for a fresh start; it passes `upload` as false when it repeats the call every
  // second at full energy.
  virtual void SetNextEnergyTimer(int delta, bool upload) = 0;
  virtual void SetNextCoffeShopTimer(bool upload) = 0;
  virtual int GetCoffeShopRewardAmmount() const = 0;
};
