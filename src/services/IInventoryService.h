/*
 * The player's items and currencies as the other services see them: plain getters read the current
 * state, while changes are requested and report back through callbacks.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "signals/values/CatalogItem.h"
#include "signals/values/CurrencyType.h"
#include "signals/values/ItemInstance.h"

class IInventoryService {
 public:
  using Callback = std::function<void()>;
  using MessageCallback = std::function<void(const std::string&)>;

  virtual ~IInventoryService() = default;
  virtual int GetCurrencyValue(CurrencyType currencyType) const = 0;
  virtual void ConsumeItem(const std::string& itemId, Callback callback) = 0;
  virtual void UnlockContainerItem(const std::string& itemId, Callback callback) = 0;
  virtual void IncreaseEnergyWithAd() = 0;
  // Callers may pass an empty callback, as EvaluationService does here and for the puzzle reward,
  // so implementations must accept one.
  virtual void IncreaseAirCoins(int ammount, Callback callback) = 0;
  virtual int GetMaxEnergy() const = 0;
  virtual void ClaimAccountLevelReward(int level, bool doubleReward, Callback callback) = 0;
  // The level counts from 1, while EvaluationService works with indexes from 0 and adds 1.
  virtual void ClaimPuzzleLevelReward(int level, bool doubleReward, Callback callback) = 0;
  // AchievementsService relies on this count twice: as the level reached for an achievement item,
  // and, when 0, as the sign of a claimed reward.
  virtual int GetItemRemainingUses(const std::string& itemId) const = 0;
  virtual void LoadInventory(Callback callback) = 0;
  virtual void GrantRandomItem(std::function<void(const CatalogItem&)> callback) = 0;
  // The coffee shop's coins, `amount` drawn by the caller; the backend checks the shop's level and timer.
  virtual void ClaimCoffeeShopCoins(int amount, Callback callback) = 0;
  virtual void RedeemVoucher(const std::string& code, MessageCallback onSuccess, MessageCallback onError) = 0;
  virtual std::vector<ItemInstance> Inventory() const = 0;
};
