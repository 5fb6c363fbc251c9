// InventoryService: the mirror of the player's wallet and items, the only
// place that changes them (always through the backend, keeping the balance
// the backend returns), and the energy rules: spending, the refill by time,
// the advert reward (counted and limited by the backend). Time comes from the
// game's UTC clock and the terminal drop's roll from the engine's random
// source, so a replay draws the same items; the backend picks the item.
#pragma once

#include <map>

#include "backend/IBackendClient.h"
#include "engine/device/ILocalization.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/util/Random.h"
#include "engine/util/UtcClock.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"

class InventoryService final : public IInventoryService {
 public:
  InventoryService(ISignalBus& signalBus, IBackendClient& backend, ICatalogService& catalog,
                   IPlayerDataService& playerData, engine::IRoutineRunner& routineRunner,
                   const engine::IUtcClock& clock, const engine::ILocalization& localization, engine::Random& random);
  ~InventoryService() override;

  int GetCurrencyValue(CurrencyType currencyType) const override;
  void ConsumeItem(const std::string& itemId, Callback callback) override;
  void UnlockContainerItem(const std::string& itemId, Callback callback) override;
  // One energy for a watched advert. Beyond the day's advert rewards the
  // backend refuses it: nothing is granted and the player is told so by the
  // no-connection pop-up (ConnectionErrorType::AD, AdvertLimitReached) with the
  // text of "advert_limit_reached" as its message.
  void IncreaseEnergyWithAd() override;
  void IncreaseAirCoins(int ammount, Callback callback) override;
  void ClaimCoffeeShopCoins(int amount, Callback callback) override;
  int GetMaxEnergy() const override;
  void ClaimAccountLevelReward(int level, bool doubleReward, Callback callback) override;
  void ClaimPuzzleLevelReward(int level, bool doubleReward, Callback callback) override;
  int GetItemRemainingUses(const std::string& itemId) const override;
  void LoadInventory(Callback callback) override;
  void GrantRandomItem(std::function<void(const CatalogItem&)> callback) override;
  void RedeemVoucher(const std::string& code, MessageCallback onSuccess, MessageCallback onError) override;
  std::vector<ItemInstance> Inventory() const override { return inventory_; }

 private:
  void OnCurrencyUpdate(const BackendSignals::CurrencyUpdate& signal);
  void OnInventoryUpdateRequest();
  void OnFirstPlayerData();
  void OnConsumeEnergy();
  void OnStorePurchaseSucceeded();

  void StartUp();
  void CatchUpEnergy();
  engine::Routine RechargeLoop();
  engine::Routine ReloadLater(double seconds);
  void RechargeEnergy(int amount, Callback callback);
  void ClaimReward(const std::string& itemId, bool doubleReward, std::function<void()> onOpened);
  void OpenFirstGranted(const PurchaseItemResult& result, Callback then);
  void ReportInventoryError(const BackendError& error);
  const ItemInstance* FirstInstance(const std::string& itemId) const;

  ISignalBus& signalBus_;
  IBackendClient& backend_;
  ICatalogService& catalog_;
  IPlayerDataService& playerData_;
  engine::IRoutineRunner& routineRunner_;
  const engine::IUtcClock& clock_;
  const engine::ILocalization& localization_;
  engine::Random& random_;

  std::map<CurrencyType, int> wallet_;
  std::vector<ItemInstance> inventory_;
  bool waitingForPlayerData_ = false;
  bool energyCaughtUp_ = false;                  // the energy due from the time the game was closed has been added
  std::vector<engine::RoutineHandle> routines_;  // stopped with the service
};
