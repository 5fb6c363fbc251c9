/*
 * Requests go to the backend, and their success handlers put the answer into wallet_ and
 * inventory_, which the getters read without asking again. LoadInventory is the hub: startup,
 * update requests, store purchases, item use and reward claims lead to it, and it replaces the
 * item list and fires the balances. The service hears its own CurrencyUpdate signals, so a balance
 * reaches wallet_ that way or straight from a handler. The energy refill is a coroutine that wakes
 * every second and stays idle until player data and an energy balance are known. Failed requests
 * other than a refused advert or coupon go to ReportInventoryError.
 */
#include "services/InventoryService.h"

#include <algorithm>
#include <cmath>

#include "backend/TerminalDrop.h"
#include "engine/log/Log.h"
#include "services/CatalogService.h"
#include "signals/MetaGameSignals.h"
#include "signals/ShopSignals.h"
#include "signals/UISignals.h"

// Sections: [construction and signals] [wallet and items] [energy] [claims] [vouchers]

namespace {
// Purchases and coupons all name this catalogue version, the same constant CatalogService
// declares.
constexpr const char* Live = CatalogService::CatalogVersion;
}

// [construction and signals] ----------------------------------------------------

InventoryService::InventoryService(ISignalBus& signalBus, IBackendClient& backend, ICatalogService& catalog,
                                   IPlayerDataService& playerData, engine::IRoutineRunner& routineRunner,
                                   const engine::IUtcClock& clock, const engine::ILocalization& localization,
                                   engine::Random& random)
    : signalBus_(signalBus),
      backend_(backend),
      catalog_(catalog),
      playerData_(playerData),
      routineRunner_(routineRunner),
      clock_(clock),
      localization_(localization),
      random_(random) {
  signalBus_.Subscribe<BackendSignals::CurrencyUpdate>(this, &InventoryService::OnCurrencyUpdate);
  signalBus_.Subscribe<BackendSignals::InventoryUpdateRequest>(this, &InventoryService::OnInventoryUpdateRequest);
  signalBus_.Subscribe<MetaGameSignals::ConsumeEnergy>(this, &InventoryService::OnConsumeEnergy);
  signalBus_.Subscribe<ShopSignals::StorePurchaseSucceeded>(this, &InventoryService::OnStorePurchaseSucceeded);
  // The refill runs for the whole session, whatever the first inventory
  // answer is: it waits by itself for the player data and a known balance.
  routines_.push_back(routineRunner_.StartRoutine(RechargeLoop()));
  // Loading waits for the player data because the energy catch-up at its end needs the stored
  // timer. If the data is already here, no later signal is needed to start.
  if (playerData_.PlayerData()) {
    StartUp();
  } else {
    signalBus_.Subscribe<BackendSignals::PlayerDataUpdateResult>(this, &InventoryService::OnFirstPlayerData);
    waitingForPlayerData_ = true;
  }
}

InventoryService::~InventoryService() {
  // The coroutines run on this object's members, so they are stopped before anything else is torn
  // down.
  for (auto& routine : routines_) routine.Stop();
  signalBus_.TryUnsubscribe<BackendSignals::CurrencyUpdate>(this, &InventoryService::OnCurrencyUpdate);
  signalBus_.TryUnsubscribe<BackendSignals::InventoryUpdateRequest>(this, &InventoryService::OnInventoryUpdateRequest);
  signalBus_.TryUnsubscribe<MetaGameSignals::ConsumeEnergy>(this, &InventoryService::OnConsumeEnergy);
  signalBus_.TryUnsubscribe<ShopSignals::StorePurchaseSucceeded>(this, &InventoryService::OnStorePurchaseSucceeded);
  if (waitingForPlayerData_) {
    signalBus_.TryUnsubscribe<BackendSignals::PlayerDataUpdateResult>(this, &InventoryService::OnFirstPlayerData);
  }
}

// Runs once: it unsubscribes itself, so later player-data updates do not reload the inventory, and
// clears the flag that tells the destructor a subscription is left.
void InventoryService::OnFirstPlayerData() {
  signalBus_.TryUnsubscribe<BackendSignals::PlayerDataUpdateResult>(this, &InventoryService::OnFirstPlayerData);
  waitingForPlayerData_ = false;
  StartUp();
}

void InventoryService::StartUp() { LoadInventory({}); }

// Balances fired by LoadInventory and by the advert reward are stored here; those handlers do not
// write wallet_ themselves.
void InventoryService::OnCurrencyUpdate(const BackendSignals::CurrencyUpdate& signal) {
  wallet_[signal.Type] = signal.Value;
}

void InventoryService::OnInventoryUpdateRequest() { LoadInventory({}); }
void InventoryService::OnStorePurchaseSucceeded() { LoadInventory({}); }

void InventoryService::ReportInventoryError(const BackendError& error) {
  signalBus_.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::INVENTORY, error));
  engine::Log::Error(error.ErrorReport);
}

// [wallet and items] -------------------------------------------------------------

int InventoryService::GetCurrencyValue(CurrencyType currencyType) const {
  auto it = wallet_.find(currencyType);
  // An unknown balance reads as 0, just like an empty one. Code that must tell them apart checks
  // wallet_.contains, as CatchUpEnergy does.
  return it == wallet_.end() ? 0 : it->second;
}

// With several instances of one item the first in the backend's order wins. The pointer leads into
// inventory_ and is valid only until LoadInventory replaces the list, so callers copy what they
// need into the request at once.
const ItemInstance* InventoryService::FirstInstance(const std::string& itemId) const {
  auto it =
      std::find_if(inventory_.begin(), inventory_.end(), [&](const ItemInstance& i) { return i.ItemId == itemId; });
  return it == inventory_.end() ? nullptr : &*it;
}

// Gives 0 when the item is not owned and also when its instance has no use count. Instances are
// not added up: two with 3 and 2 uses left read as 3.
int InventoryService::GetItemRemainingUses(const std::string& itemId) const {
  const ItemInstance* instance = FirstInstance(itemId);
  return instance && instance->RemainingUses ? *instance->RemainingUses : 0;
}

// `callback` runs only on success, after the items are replaced and the energy catch-up was tried;
// on failure the old items and balances stay.
void InventoryService::LoadInventory(Callback callback) {
  backend_.GetUserInventory(
      GetUserInventoryRequest{},
      [this, callback](const GetUserInventoryResult& result) {
        // Balances go first because CatchUpEnergy below needs the energy entry in wallet_. A
        // currency absent from the answer fires nothing and keeps its last value.
        for (auto type : {CurrencyType::Gem, CurrencyType::AirCoin, CurrencyType::Energy, CurrencyType::EnergyAds}) {
          auto balance = result.VirtualCurrency.find(std::string(CurrencyCode(type)));
          if (balance != result.VirtualCurrency.end())
            signalBus_.Fire(BackendSignals::CurrencyUpdate(type, balance->second));
        }
        inventory_ = result.Inventory;
        signalBus_.Fire(BackendSignals::InventoryUpdateResult(inventory_));
        CatchUpEnergy();
        if (callback) callback();
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

// For an item that is not owned, nothing is sent and `callback` never runs. Otherwise it runs
// after success and failure alike, so it means the request has ended, not that the item was used.
void InventoryService::ConsumeItem(const std::string& itemId, Callback callback) {
  const ItemInstance* instance = FirstInstance(itemId);
  if (!instance) return;
  backend_.ConsumeItem(
      ConsumeItemRequest{instance->ItemInstanceId, 1},
      [this, callback](const ConsumeItemResult&) {
        // Called before the reload, so the callback still sees the item list from before the use.
        if (callback) callback();
        LoadInventory({});
      },
      [this, callback](const BackendError& error) {
        if (callback) callback();
        ReportInventoryError(error);
      });
}

// Follows the contract of ConsumeItem: silent return when the container is not owned, `callback`
// on either outcome, and a reload only after success.
void InventoryService::UnlockContainerItem(const std::string& itemId, Callback callback) {
  const ItemInstance* instance = FirstInstance(itemId);
  if (!instance) return;
  backend_.UnlockContainerInstance(
      UnlockContainerInstanceRequest{instance->ItemInstanceId},
      [this, callback](const UnlockContainerItemResult&) {
        if (callback) callback();
        LoadInventory({});
      },
      [this, callback](const BackendError& error) {
        if (callback) callback();
        ReportInventoryError(error);
      });
}

void InventoryService::IncreaseAirCoins(int ammount, Callback callback) {
  backend_.AddUserVirtualCurrency(
      ModifyUserVirtualCurrencyRequest{"AC", ammount},
      [this, callback](const ModifyUserVirtualCurrencyResult& result) {
        // The backend's total is stored instead of adding `ammount` locally, so the mirror cannot
        // drift. It is written before the callback, which can therefore already read the new
        // balance; the signal then tells the other listeners. On failure the callback does not
        // run.
        wallet_[CurrencyType::AirCoin] = result.Balance;
        if (callback) callback();
        signalBus_.Fire(BackendSignals::CurrencyUpdate(CurrencyType::AirCoin, result.Balance));
        engine::Log::Info("Aircoins Added " + std::to_string(result.BalanceChange));
        engine::Log::Info("New value " + std::to_string(result.Balance));
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

void InventoryService::ClaimCoffeeShopCoins(int amount, Callback callback) {
  // The same sequence as IncreaseAirCoins, but through the backend's own call for this claim
  // instead of the general currency one.
  backend_.ClaimCoffeeShopCoins(
      ClaimCoffeeShopCoinsRequest{amount},
      [this, callback](const ModifyUserVirtualCurrencyResult& result) {
        wallet_[CurrencyType::AirCoin] = result.Balance;
        if (callback) callback();
        signalBus_.Fire(BackendSignals::CurrencyUpdate(CurrencyType::AirCoin, result.Balance));
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

// The roll is drawn here, from the engine's source, so a replay drops the
// same items; the backend picks the item by it and grants it.
void InventoryService::GrantRandomItem(std::function<void(const CatalogItem&)> callback) {
  backend_.ClaimTerminalDrop(
      ClaimTerminalDropRequest{random_.RangeInt(0, TerminalDropScale)},
      [this, callback](const ClaimTerminalDropResult& result) {
        const CatalogItem* item = catalog_.GetCatalogItembyId(result.ItemId);
        // The callback takes a reference, so an id the catalogue does not know cannot be passed
        // on: it is logged and the callback is left out.
        if (!item) {
          engine::Log::Warning("Dropped item " + result.ItemId + " is not in the catalogue");
          return;
        }
        if (callback) callback(*item);
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

// [energy] -------------------------------------------------------------------------

int InventoryService::GetMaxEnergy() const {
  const PlayerData* data = playerData_.PlayerData();
  return 5 + (data ? data->AirportProgress.hotel : 0);
}

// Both the catch-up and the refill loop add energy through this. The balance changes only when the
// answer comes, so callers must move the timer on themselves and not wait for the new value.
void InventoryService::RechargeEnergy(int amount, Callback callback) {
  backend_.AddUserVirtualCurrency(
      ModifyUserVirtualCurrencyRequest{"EN", amount},
      [this, callback](const ModifyUserVirtualCurrencyResult& result) {
        wallet_[CurrencyType::Energy] = result.Balance;
        if (callback) callback();
        signalBus_.Fire(BackendSignals::CurrencyUpdate(CurrencyType::Energy, result.Balance));
        engine::Log::Info("Energy Added " + std::to_string(result.BalanceChange));
        engine::Log::Info("New value " + std::to_string(result.Balance));
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

// Once per session, as soon as both the player data and the balance are
// known: the units that came due while the game was closed. Before that the
// refill must not run, or it would restart the timer and drop them.
void InventoryService::CatchUpEnergy() {
  PlayerData* data = playerData_.PlayerData();
  if (energyCaughtUp_ || !data || !wallet_.contains(CurrencyType::Energy)) return;
  // Set before the request goes out: RechargeLoop calls this every second, and a slow answer could
  // otherwise let the same units be granted again.
  energyCaughtUp_ = true;
  // A timer still at 0 has to be started first. Measured from 0, the time elapsed would be
  // enormous and would fill the energy to its maximum.
  if (data->EnergyTimer == 0) playerData_.SetNextEnergyTimer(0, true);
  const engine::UtcTicks now = clock_.NowTicks();
  if (now > data->EnergyTimer) {
    const double interval = playerData_.EnergyRechargeInterval();
    const double minutes = static_cast<double>(now - data->EnergyTimer) / engine::TicksPerMinute;
    const int energy = GetCurrencyValue(CurrencyType::Energy);
    const int maximum = GetMaxEnergy();
    // Whole intervals since the timer: with an interval of 30 and 95 minutes gone, 95 / 30 = 3.17
    // gives 3 units due.
    const int due = static_cast<int>(std::floor(static_cast<float>(minutes) / static_cast<float>(interval)));
    // No more than the free room is granted: 3 due at energy 5 of 6 gives 1. The absolute value
    // keeps the upper bound from dropping below 0, which std::clamp does not allow; at 8 of 6 the
    // range is 0 to 2, and the test below then stops the grant.
    const int n = std::clamp(due, 0, std::abs(maximum - energy));
    if (n > 0 && energy < maximum) RechargeEnergy(n, {});
    // The part of an interval already waited is handed on instead of lost: 95 minutes at an
    // interval of 30 leave 5.
    playerData_.SetNextEnergyTimer(static_cast<int>(std::floor(std::fmod(minutes, interval))), true);
  }
}

// Never ends by itself; it runs until the destructor stops its handle.
engine::Routine InventoryService::RechargeLoop() {
  for (;;) {
    co_await engine::WaitSeconds{1.0};
    // Repeated here in case the balance became known before the player data; once the catch-up is
    // done the call returns at once.
    CatchUpEnergy();
    PlayerData* data = playerData_.PlayerData();
    // Without this test an unknown balance would read as 0 and look like energy to refill.
    if (!energyCaughtUp_ || !data) continue;
    const int energy = GetCurrencyValue(CurrencyType::Energy);
    const int maximum = GetMaxEnergy();
    if (clock_.NowTicks() > data->EnergyTimer && energy < maximum) {
      RechargeEnergy(1, {});
      // Restarted in the same pass, without waiting for the backend's answer. Otherwise the next
      // pass, a second later, would still find the timer expired and the old balance, and ask for
      // another unit.
      playerData_.SetNextEnergyTimer(0, true);
    } else if (energy >= maximum) {
      // At full energy the timer is restarted each second, so the wait for a new unit begins when
      // energy is spent, not earlier. It is not uploaded, which would mean a request every second.
      playerData_.SetNextEnergyTimer(0, false);
    }
  }
}

// Spends one unit. GetCurrencyValue gives the old balance until the answer arrives, and a failed
// request leaves it unchanged.
void InventoryService::OnConsumeEnergy() {
  backend_.SubtractUserVirtualCurrency(
      ModifyUserVirtualCurrencyRequest{"EN", 1},
      [this](const ModifyUserVirtualCurrencyResult& result) {
        wallet_[CurrencyType::Energy] = result.Balance;
        engine::Log::Info("Energy Subtracted " + std::to_string(-result.BalanceChange));
        engine::Log::Info("New value " + std::to_string(result.Balance));
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

void InventoryService::IncreaseEnergyWithAd() {
  backend_.ClaimAdvertEnergy(
      ClaimAdvertEnergyRequest{},
      [this](const ClaimAdvertEnergyResult& result) {
        engine::Log::Info("Energy Ad Watched " + std::to_string(result.RewardsToday) + " of " +
                          std::to_string(result.DailyLimit) + " today");
        engine::Log::Info("New value " + std::to_string(result.Energy));
        // wallet_ is not written here; both new balances reach it through OnCurrencyUpdate.
        signalBus_.Fire(BackendSignals::CurrencyUpdate(CurrencyType::Energy, result.Energy));
        signalBus_.Fire(BackendSignals::CurrencyUpdate(CurrencyType::EnergyAds, result.EnergyAds));
      },
      [this](const BackendError& error) {
        if (error.Code() != BackendErrorCode::AdvertLimitReached) {
          ReportInventoryError(error);
          return;
        }
        // Not a connection fault: the player reads why no energy came.
        BackendError refused = error;
        // The error is copied because only the pop-up gets the translated text; the log below
        // keeps the backend's own report.
        refused.ErrorMessage = localization_.Translate("advert_limit_reached");
        signalBus_.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::AD, refused));
        engine::Log::Error(error.ErrorReport);
      });
}

// [claims] -----------------------------------------------------------------------------

void InventoryService::OpenFirstGranted(const PurchaseItemResult& result, Callback then) {
  if (result.Items.empty()) {
    if (then) then();
    return;
  }
  backend_.UnlockContainerInstance(
      UnlockContainerInstanceRequest{result.Items.front().ItemInstanceId},
      [then](const UnlockContainerItemResult&) {
        if (then) then();
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

// A reward is a container bought at price 0 and then opened. Doubling repeats both steps with a
// second purchase, sent only after the first container is open. A failure at any step ends the
// chain there.
void InventoryService::ClaimReward(const std::string& itemId, bool doubleReward, std::function<void()> onOpened) {
  backend_.PurchaseItem(
      PurchaseItemRequest{Live, itemId, 0, "ST", std::nullopt},
      [this, itemId, doubleReward, onOpened](const PurchaseItemResult& first) {
        OpenFirstGranted(first, [this, itemId, doubleReward, onOpened] {
          if (doubleReward) {
            backend_.PurchaseItem(
                PurchaseItemRequest{Live, itemId, 0, "ST", std::nullopt},
                [this](const PurchaseItemResult& second) { OpenFirstGranted(second, [this] { LoadInventory({}); }); },
                [this](const BackendError& error) { ReportInventoryError(error); });
          } else {
            // The reload comes after the last container: here for a single reward, after the
            // second opening for a doubled one.
            LoadInventory({});
          }
          // Runs after the first opening and does not wait for the second of a doubled reward, so
          // the item list may not show the reward yet.
          if (onOpened) onOpened();
        });
      },
      [this](const BackendError& error) { ReportInventoryError(error); });
}

void InventoryService::ClaimAccountLevelReward(int level, bool doubleReward, Callback callback) {
  ClaimReward("account_level" + std::to_string(level), doubleReward, [this, level, callback] {
    if (PlayerData* data = playerData_.PlayerData(); data && level >= 1) {
      // Levels count from 1, the flags from 0. Claiming level 4 with two flags stored grows the
      // list to four, the new ones false, and then sets index 3. This happens only after the
      // container was opened, so a failed claim stays unmarked.
      if (data->ClaimedLevelRewards.size() < static_cast<size_t>(level)) data->ClaimedLevelRewards.resize(level, false);
      data->ClaimedLevelRewards[level - 1] = true;
      playerData_.UploadPlayerData({});
    }
    if (callback) callback();
  });
}

// Differs from the account-level claim in the container's name and in recording nothing in the
// player data.
void InventoryService::ClaimPuzzleLevelReward(int level, bool doubleReward, Callback callback) {
  ClaimReward("puzzle_level" + std::to_string(level), doubleReward, [callback] {
    if (callback) callback();
  });
}

// [vouchers] --------------------------------------------------------------------------

engine::Routine InventoryService::ReloadLater(double seconds) {
  co_await engine::WaitSeconds{seconds};
  LoadInventory({});
}

// The code is first compared, exactly, with the voucher from title data, which is paid out as a
// purchase at price 0. Any other code goes to the backend as a coupon. `onError` gets a text for a
// used voucher or a refused coupon; if the voucher purchase itself fails, the connection pop-up is
// shown instead.
void InventoryService::RedeemVoucher(const std::string& code, MessageCallback onSuccess, MessageCallback onError) {
  const auto& voucher = playerData_.ActiveVoucher();
  if (voucher && voucher->code == code) {
    PlayerData* data = playerData_.PlayerData();
    if (data && std::find(data->UsedVouchers.begin(), data->UsedVouchers.end(), code) != data->UsedVouchers.end()) {
      if (onError) onError(localization_.Translate("redeem_voucher_redeemed"));
      return;
    }
    backend_.PurchaseItem(
        PurchaseItemRequest{Live, voucher->item, 0, "RR", std::nullopt},
        [this, code, onSuccess](const PurchaseItemResult&) {
          if (onSuccess) onSuccess(localization_.Translate("redeem_voucher_success"));
          if (PlayerData* current = playerData_.PlayerData()) {
            // Recorded only after the purchase succeeded, so a failed attempt can be repeated. The
            // check above reads this list to refuse a second use.
            current->UsedVouchers.push_back(code);
            playerData_.UploadPlayerData({});
          }
          LoadInventory({});
        },
        [this](const BackendError& error) { ReportInventoryError(error); });
    return;
  }
  backend_.RedeemCoupon(
      RedeemCouponRequest{code, Live},
      [this, onSuccess](const RedeemCouponResult&) {
        if (onSuccess) onSuccess(localization_.Translate("redeem_voucher_success"));
        // Unlike the voucher path, the items are fetched five seconds later and not at once.
        routines_.push_back(routineRunner_.StartRoutine(ReloadLater(5.0)));
      },
      [this, onError](const BackendError& error) {
        engine::Log::Error(error.ErrorReport);
        if (!onError) return;
        // Two codes have their own translated text; any other error shows the backend's message as
        // it is.
        if (error.ErrorCode == 1226) {
          onError(localization_.Translate("redeem_voucher_redeemed"));
        } else if (error.ErrorCode == 1016) {
          onError(localization_.Translate("redeem_voucher_invalid"));
        } else {
          onError(error.ErrorMessage);
        }
      });
}
