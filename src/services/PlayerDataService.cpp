/*
 * Keeps the local copy of the player's record and the backend in step. Signing in loads the title
 * data and the profile; the profile's answer starts the request for the stored data, which fills
 * playerData_ and announces it by signal. Later changes are made to that record in memory first
 * and then uploaded whole, so one upload can carry several changes. Most methods do nothing or
 * fall back to a default while the record is not there yet. Backend answers arrive in callbacks,
 * so members change only when a request succeeds.
 */
#include "services/PlayerDataService.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "services/CatalogService.h"
#include "services/ItemCustomData.h"
#include "signals/AchievementSignals.h"
#include "signals/BackendSignals.h"
#include "signals/CoreGameSignals.h"
#include "signals/MetaGameSignals.h"
#include "signals/UISignals.h"

namespace {

using nlohmann::json;

// LoadTitleData asks for just these keys, so a new setting needs an entry here as well as a branch
// in its callback.
const std::vector<std::string> TitleDataKeys = {"coffee_shop_rewards", "terminal_timer_wait_hours",
                                                "energy_recharge_interval", "terminal_drop_items", "voucher_code"};

// Title data holds its lists inside an object: {"array":[1,2]} yields [1,2], while a bare [1,2],
// other JSON or unparsable text yields nullopt.
std::optional<json> WrappedArray(const std::string& text) {
  try {
    json value = json::parse(text);
    if (value.is_object() && value.contains("array") && value["array"].is_array()) return value["array"];
  } catch (const json::exception&) {
  }
  return std::nullopt;
}

// All or nothing: a single entry that is not an integer, such as 2.5, rejects the list, so a
// caller never gets a shortened table. An empty array is valid and gives an empty table.
std::optional<std::vector<int>> IntArray(const std::string& text) {
  auto array = WrappedArray(text);
  if (!array) return std::nullopt;
  std::vector<int> values;
  for (const auto& value : *array) {
    if (!value.is_number_integer()) return std::nullopt;
    values.push_back(value.get<int>());
  }
  return values;
}

// Building levels count from 1 and the table from 0. With {5, 10, 15}, levels 0 and 1 give 5,
// level 3 gives 15 and level 9 stays at the last entry, 15. The empty check must come first,
// because clamp needs an upper bound that is not below the lower one.
int TableEntry(const std::vector<int>& table, int level) {
  if (table.empty()) return 0;
  return table[std::clamp(level - 1, 0, static_cast<int>(table.size()) - 1)];
}

}  // namespace

PlayerDataService::PlayerDataService(ISignalBus& signalBus, IBackendClient& backend,
                                     IAuthenticationService& authentication, ICatalogService& catalog,
                                     engine::IPreferences& preferences, const engine::IUtcClock& clock)
    : signalBus_(signalBus), backend_(backend), catalog_(catalog), preferences_(preferences), clock_(clock) {
  signalBus_.Subscribe<CoreGameSignals::ConsumableItemApplied>(this, &PlayerDataService::OnConsumableItemApplied);
  if (authentication.IsAuthenticated()) {
    LoadPlayerData();
  } else {
    signalBus_.Subscribe<BackendSignals::PlayerAuthenticated>(this, &PlayerDataService::OnPlayerAuthenticated);
    // Remembered so that the destructor removes this subscription only where the constructor made
    // it.
    authenticatedSubscribed_ = true;
  }
}

PlayerDataService::~PlayerDataService() {
  signalBus_.TryUnsubscribe<CoreGameSignals::ConsumableItemApplied>(this, &PlayerDataService::OnConsumableItemApplied);
  // This subscription exists only while a loaded record waits for the catalogue, so it may well be
  // absent here.
  signalBus_.TryUnsubscribe<BackendSignals::ItemCatalogLoaded>(this, &PlayerDataService::OnItemCatalogLoaded);
  if (authenticatedSubscribed_) {
    signalBus_.TryUnsubscribe<BackendSignals::PlayerAuthenticated>(this, &PlayerDataService::OnPlayerAuthenticated);
  }
}

void PlayerDataService::OnPlayerAuthenticated() {
  LoadTitleData();
  LoadPlayerData();
}

int PlayerDataService::AppEvaluationCountdown() const {
  // Until a value has been stored, the countdown reads as 10.
  return preferences_.GetInt(AppEvaluationCountdownPreference, 10);
}

void PlayerDataService::SetAppEvaluationCountdown(int value) {
  preferences_.SetInt(AppEvaluationCountdownPreference, value);
  preferences_.Save();
}

// The common end of failed title data, profile and user data requests, and of uploads whose caller
// gave no error callback: the player is told through the signal and the report goes to the log.
void PlayerDataService::ReportProfileError(const BackendError& error) {
  signalBus_.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::PROFILE, error));
  engine::Log::Error(error.ErrorReport);
}

// A key absent from the answer leaves its member as it was, so the defaults, or the values of an
// earlier load, stay in force.
void PlayerDataService::LoadTitleData() {
  backend_.GetTitleData(
      GetTitleDataRequest{TitleDataKeys},
      [this](const GetTitleDataResult& result) {
        // Each key on its own: a value that does not parse keeps the old one.
        const auto& data = result.Data;
        auto warn = [](const std::string& key) { engine::Log::Warning("Title data \"" + key + "\" is not readable"); };
        if (auto it = data.find("coffee_shop_rewards"); it != data.end()) {
          if (auto values = IntArray(it->second))
            coffeShopRewards_ = *values;
          else
            warn(it->first);
        }
        if (auto it = data.find("terminal_timer_wait_hours"); it != data.end()) {
          if (auto values = IntArray(it->second))
            terminalTimerWaitHours_ = *values;
          else
            warn(it->first);
        }
        if (auto it = data.find("energy_recharge_interval"); it != data.end()) {
          int minutes = 0;
          const auto& text = it->second;
          // The number must take up the whole text: "45" is accepted, but "45m" stops the parse
          // before the end and is refused.
          auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
          // A zero or negative interval would refill energy without end.
          if (error == std::errc() && end == text.data() + text.size() && minutes > 0) {
            energyRechargeInterval_ = minutes;
          } else {
            warn(it->first);
          }
        }
        if (auto it = data.find("terminal_drop_items"); it != data.end()) {
          auto array = WrappedArray(it->second);
          // Collected aside and moved in only when every entry was good, so a bad entry cannot
          // leave a partly replaced drop list.
          std::vector<ItemDrop> drops;
          bool valid = array.has_value();
          if (array) {
            for (const auto& drop : *array) {
              if (!drop.is_object() || !drop.contains("id") || !drop["id"].is_string()) {
                valid = false;
                break;
              }
              // An entry without a weight is kept with weight 0.
              drops.push_back(ItemDrop{drop["id"].get<std::string>(), drop.value("weight", 0)});
            }
          }
          if (valid)
            terminalDropItems_ = std::move(drops);
          else
            warn(it->first);
        }
        if (auto it = data.find("voucher_code"); it != data.end()) {
          try {
            const json voucher = json::parse(it->second);
            // A missing field or one that is not a string throws before the assignment, so the
            // former voucher stays whole.
            activeVoucher_ = Voucher{voucher.at("item").get<std::string>(), voucher.at("code").get<std::string>()};
          } catch (const json::exception&) {
            warn(it->first);
          }
        }
      },
      [this](const BackendError& error) { ReportProfileError(error); });
}

// Two requests in a row: the stored data is asked for only after the profile has arrived. If
// either fails, the error is reported and the existing record is left untouched.
void PlayerDataService::LoadPlayerData() {
  backend_.GetPlayerProfile(
      GetPlayerProfileRequest{true, true},
      [this](const GetPlayerProfileResult& result) {
        displayName_ = result.Profile.DisplayName.value_or("");
        playerId_ = result.Profile.PlayerId;
        playerAvatar_ = result.Profile.AvatarUrl;
        engine::Log::Info("Username: " + displayName_);
        engine::Log::Info("PlayerId: " + playerId_);
        engine::Log::Info("PlayerAvatar: " + playerAvatar_.value_or(""));
        backend_.GetUserData(
            GetUserDataRequest{},
            [this](const GetUserDataResult& data) {
              std::map<std::string, std::string> values;
              for (const auto& [key, record] : data.Data) values[key] = record.Value;
              // A reload refills the same record, so whoever holds it keeps the live data.
              if (playerData_)
                *playerData_ = ::PlayerData(values, &preferences_);
              else
                playerData_ = std::make_unique<::PlayerData>(values, &preferences_);
              // The boot waits for this signal; the catalogue, which only sizes the
              // claimed rewards, may come later (or not at all).
              if (catalog_.CatalogItems().empty()) {
                // Removed before subscribing, so that a reload while the catalogue is still
                // awaited does not subscribe a second time.
                signalBus_.TryUnsubscribe<BackendSignals::ItemCatalogLoaded>(this,
                                                                             &PlayerDataService::OnItemCatalogLoaded);
                signalBus_.Subscribe<BackendSignals::ItemCatalogLoaded>(this, &PlayerDataService::OnItemCatalogLoaded);
              } else {
                PadClaimedRewards();
              }
              signalBus_.Fire(BackendSignals::PlayerDataUpdateResult(*playerData_, true));
            },
            [this](const BackendError& error) { ReportProfileError(error); });
      },
      [this](const BackendError& error) { ReportProfileError(error); });
}

void PlayerDataService::OnItemCatalogLoaded() { PadClaimedRewards(); }

// Makes room for one claimed flag per level reward in the catalogue. It runs once per wait, hence
// the unsubscribe at the start; a direct call from LoadPlayerData goes through the same line.
void PlayerDataService::PadClaimedRewards() {
  signalBus_.TryUnsubscribe<BackendSignals::ItemCatalogLoaded>(this, &PlayerDataService::OnItemCatalogLoaded);
  if (!playerData_) return;
  auto& claimed = playerData_->ClaimedLevelRewards;
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  const auto wanted = static_cast<size_t>(std::max(0, catalog_.MaxLevelRewards()));
  // The list only grows, so claims already made are kept: 3 flags with 5 wanted gain two false
  // ones, and 6 flags stay 6.
  if (claimed.size() < wanted) claimed.resize(wanted, false);
}

// Announces the record locally, then sends all of it. Listeners therefore see the new state
// without waiting for the backend, and a failed upload does not roll it back. With onError the
// caller handles the failure and no connection signal is fired; without it ReportProfileError does
// both.
void PlayerDataService::UploadPlayerData(ErrorCallback onError) {
  if (!playerData_) {
    engine::Log::Warning("No player data to upload yet");
    return;
  }
  signalBus_.Fire(AchievementSignals::TotalStarsChangedSignal(playerData_->TotalStars()));
  // NewUnlocks is settled before the record is announced and serialised. One avatar whose required
  // level the player has reached is enough to set it.
  if (playerData_->HasLevelUp) {
    for (const auto& avatar : catalog_.GetCatalogItemsbyPrefix("avatar")) {
      if (playerData_->PlayerLevel() >= ItemCustomData::Of(avatar).levelRequirement) playerData_->NewUnlocks = true;
    }
  }
  signalBus_.Fire(BackendSignals::PlayerDataUpdateResult(*playerData_, true));
  backend_.UpdateUserData(
      UpdateUserDataRequest{playerData_->Serialize(&preferences_)},
      [](const UpdateUserDataResult&) { engine::Log::Info("Player Data succesfuly uploaded"); },
      [this, onError](const BackendError& error) {
        if (onError) {
          engine::Log::Error(error.ErrorReport);
          onError(error);
        } else {
          ReportProfileError(error);
        }
      });
}

void PlayerDataService::Upload() { UploadPlayerData({}); }

// The name kept is the one the backend returns, not the one requested. The callback should use its
// argument, since DisplayName() changes only after it has run.
void PlayerDataService::UpdateDisplayName(const std::string& displayName,
                                          std::function<void(const std::string&)> callback, ErrorCallback onError) {
  backend_.UpdateUserTitleDisplayName(
      UpdateUserTitleDisplayNameRequest{displayName},
      [this, callback](const UpdateUserTitleDisplayNameResult& result) {
        if (callback) callback(result.DisplayName);
        displayName_ = result.DisplayName;
        engine::Log::Info("Username: " + displayName_);
      },
      [onError](const BackendError& error) {
        if (onError) onError(error);
        engine::Log::Error(error.ErrorReport);
      });
}

// The avatar is captured by value because the answer may come after the caller's string is gone.
// The member is set before the signal and the callback, so both find the new avatar in
// PlayerAvatar().
void PlayerDataService::UpdateAvatar(const std::string& avatar, std::function<void()> callback, ErrorCallback onError) {
  backend_.UpdateAvatarUrl(
      UpdateAvatarUrlRequest{avatar},
      [this, avatar, callback](const EmptyResult&) {
        playerAvatar_ = avatar;
        if (playerData_) signalBus_.Fire(BackendSignals::PlayerDataUpdateResult(*playerData_, false));
        if (callback) callback();
      },
      [onError](const BackendError& error) {
        engine::Log::Error(error.ErrorReport);
        if (onError) onError(error);
      });
}

// Items applied before the record is loaded are not counted. The count is raised before the
// signal, which carries the new total.
void PlayerDataService::OnConsumableItemApplied() {
  if (!playerData_) return;
  playerData_->ItemsConsumed += 1;
  signalBus_.Fire(AchievementSignals::ItemsConsumedSignal(playerData_->ItemsConsumed));
  Upload();
}

// Each tower level opens 20 more levels: tower 0 gives 20, tower 2 gives 60. Without a record the
// tower counts as 0.
int PlayerDataService::MaxLevels() const {
  const int tower = playerData_ ? playerData_->AirportProgress.tower : 0;
  return 20 * tower + 20;
}

// The level is an index from 0, and two limits apply. With tower 0, index 19 passes the first (20
// < 20 is false) and index 20 does not. The second asks for an entry in LevelStars: with 5
// entries, indexes 0 to 4 are open and 5 is locked. Without a record everything is locked.
bool PlayerDataService::IsLevelLocked(int level) const {
  const int reached = playerData_ ? static_cast<int>(playerData_->LevelStars.size()) : 0;
  return MaxLevels() < level + 1 || level >= reached;
}

// Names the upgrade that leads to the next level, so a building at level 2 gives an id ending in
// "_3".
std::string PlayerDataService::UpgradeItemId(AirportBuilding building) const {
  const int level = playerData_ ? playerData_->AirportProgress.Level(building) : 0;
  return std::string("upgrade_") + AirportBuildingName(building) + "_" + std::to_string(level + 1);
}

// Also false when the catalogue has no item for the next level, so a building without a further
// upgrade never meets the requirement.
bool PlayerDataService::HasUpgradeLevelRequirement(AirportBuilding building) const {
  if (!playerData_) return false;
  const CatalogItem* item = catalog_.GetCatalogItembyId(UpgradeItemId(building));
  if (!item) return false;
  return playerData_->PlayerLevel() >= ItemCustomData::Of(*item).levelRequirement;
}

// The level rises only once the purchase has succeeded. The callback runs after success and after
// failure alike, so it does not tell the caller which it was; without a record or a catalogue item
// the method returns and the callback is not called.
void PlayerDataService::UpgradeBuilding(AirportBuilding building, bool gem, std::function<void()> callback) {
  if (!playerData_) return;
  const CatalogItem* item = catalog_.GetCatalogItembyId(UpgradeItemId(building));
  if (!item) return;
  const char* currency = gem ? "GM" : "AC";
  auto price = item->VirtualCurrencyPrices.find(currency);
  PurchaseItemRequest request{CatalogService::CatalogVersion, item->ItemId,
                              price == item->VirtualCurrencyPrices.end() ? 0 : static_cast<int>(price->second),
                              currency, std::nullopt};
  backend_.PurchaseItem(
      request,
      [this, building, callback](const PurchaseItemResult&) {
        if (!playerData_) return;
        // A reference into the live record: raising it here is what upgrades the building, and the
        // timers below already read the new level.
        int& level = playerData_->AirportProgress.Level(building);
        level += 1;
        // Reaching level 1 starts the building's first timer. False is passed because the Upload
        // at the end sends the level and the timer together.
        if (building == AirportBuilding::COFFE_SHOP && level == 1) SetNextCoffeShopTimer(false);
        if (building == AirportBuilding::TERMINAL && level == 1) SetNextTerminalTimer(false);
        if (callback) callback();
        signalBus_.Fire(BackendSignals::InventoryUpdateRequest{});
        signalBus_.Fire(AchievementSignals::BuildingUpgradedSignal(playerData_->AirportProgress.Sum()));
        Upload();
      },
      [callback](const BackendError& error) {
        if (callback) callback();
        engine::Log::Error(error.ErrorReport);
      });
}

// The wait depends on the terminal's level: with hours {8, 6}, level 1 waits 8 and level 2 or
// higher waits 6. The notification is set for the same moment as the timer, and its fixed title
// makes a restart replace the one still waiting.
void PlayerDataService::SetNextTerminalTimer(bool upload) {
  if (!playerData_) return;
  const int hours = TableEntry(terminalTimerWaitHours_, playerData_->AirportProgress.terminal);
  const engine::UtcTicks next = clock_.NowTicks() + hours * engine::TicksPerHour;
  playerData_->TerminalTimer = next;
  if (upload) Upload();
  signalBus_.Fire(MetaGameSignals::ScheduleNotificationSignal(engine::FromUtcTicks(next), "notification_terminal_body",
                                                              "notification_terminal_title",
                                                              "notification_terminal_subtitle"));
}

// Unlike the terminal's, this wait is a fixed 20 hours at every level.
void PlayerDataService::SetNextCoffeShopTimer(bool upload) {
  if (!playerData_) return;
  const engine::UtcTicks next = clock_.NowTicks() + 20 * engine::TicksPerHour;
  playerData_->CoffeShopTimer = next;
  if (upload) Upload();
  signalBus_.Fire(MetaGameSignals::ScheduleNotificationSignal(engine::FromUtcTicks(next), "notification_coffeshop_body",
                                                              "notification_coffeshop_title",
                                                              "notification_coffeshop_subtitle"));
}

// Delta is the number of minutes already used up. With an interval of 30, a delta of 10 leaves 20,
// a delta of 45 leaves 0, so the timer is due at once, and a negative delta cannot lengthen the
// wait beyond 30. No notification is scheduled for energy.
void PlayerDataService::SetNextEnergyTimer(int delta, bool upload) {
  if (!playerData_) return;
  const int minutes = std::clamp(energyRechargeInterval_ - delta, 0, energyRechargeInterval_);
  playerData_->EnergyTimer = clock_.NowTicks() + minutes * engine::TicksPerMinute;
  if (upload) Upload();
}

// Without a record the level counts as 0, which reads the table's first entry; with no table the
// reward is 0.
int PlayerDataService::GetCoffeShopRewardAmmount() const {
  return TableEntry(coffeShopRewards_, playerData_ ? playerData_->AirportProgress.coffeShop : 0);
}
