// The requests and results of the backend operations, one pair per call of
// IBackendClient. Requests never name the player they act on: the backend
// takes the player from the session ticket.
//
// IdempotencyKey: the calls that change balances (grants, spends,
// purchases) may carry a key the client picks for the change. The backend
// keeps the answer of the first call with a key for the player, and a call
// with the same key again (a retry after a lost answer) gets that answer
// without changing anything twice.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/LeaderboardEntry.h"
#include "signals/values/CatalogItem.h"
#include "signals/values/ItemInstance.h"
#include "signals/values/StoreItem.h"

struct LoginWithCustomIdRequest {
  std::string CustomId;  // the device's unique identifier
  bool CreateAccount = false;
};
struct LoginResult {
  std::string SessionTicket;
  std::string PlayerId;
  bool NewlyCreated = false;
};

struct GetCatalogItemsRequest {
  std::string CatalogVersion;
};
struct GetCatalogItemsResult {
  std::vector<CatalogItem> Catalog;
};

struct GetTitleDataRequest {
  std::vector<std::string> Keys;  // empty: every key
};
struct GetTitleDataResult {
  std::map<std::string, std::string> Data;
};

struct GetPlayerProfileRequest {
  bool ShowDisplayName = true;
  bool ShowAvatarUrl = true;
};
struct PlayerProfile {
  std::string PlayerId;
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarUrl;
};
struct GetPlayerProfileResult {
  PlayerProfile Profile;
};

struct GetUserDataRequest {
  std::vector<std::string> Keys;  // empty: every key
};
struct UserDataRecord {
  std::string Value;
  std::int64_t LastUpdated = 0;  // UTC ticks
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::string> Data;
};
struct UpdateUserDataResult {};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;  // as stored (trimmed)
};

struct UpdateAvatarUrlRequest {
  std::string ImageUrl;  // an avatar's catalogue id
};
struct EmptyResult {};

struct PurchaseItemRequest {
  std::string CatalogVersion;
  std::string ItemId;
  int Price = 0;
  std::string VirtualCurrency;
  std::optional<std::string> StoreId;
  std::optional<std::string> IdempotencyKey = std::nullopt;  // see the top of this file
};
struct PurchaseItemResult {
  std::vector<ItemInstance> Items;  // granted instances, in order
};

struct UnlockContainerInstanceRequest {
  std::string ContainerItemInstanceId;
};
struct UnlockContainerItemResult {
  std::vector<ItemInstance> GrantedItems;
  std::map<std::string, unsigned> VirtualCurrency;
};

struct ConsumeItemRequest {
  std::string ItemInstanceId;
  int ConsumeCount = 1;
};
struct ConsumeItemResult {
  std::string ItemInstanceId;
  int RemainingUses = 0;
};

struct GetUserInventoryRequest {};
struct GetUserInventoryResult {
  std::vector<ItemInstance> Inventory;
  std::map<std::string, int> VirtualCurrency;
};

struct ModifyUserVirtualCurrencyRequest {
  std::string VirtualCurrency;
  int Amount = 0;
  std::optional<std::string> IdempotencyKey = std::nullopt;
};
struct ModifyUserVirtualCurrencyResult {
  std::string VirtualCurrency;
  int Balance = 0;
  int BalanceChange = 0;
};

// The reward of a watched advert: one energy for one of the day's advert
// views ("EA"), counted by the backend per UTC day.
struct ClaimAdvertEnergyRequest {
  std::optional<std::string> IdempotencyKey = std::nullopt;
};
struct ClaimAdvertEnergyResult {
  int Energy = 0;        // the "EN" balance after the reward
  int EnergyAds = 0;     // the "EA" balance after the reward
  int RewardsToday = 0;  // advert rewards claimed this UTC day, this one included
  int DailyLimit = 0;
};

// The terminal's drop: the backend picks the item from the title data's
// "terminal_drop_items" by the roll and grants it. The game draws the roll
// from its seeded random source, so a replay drops the same items.
struct ClaimTerminalDropRequest {
  int Roll = 0;  // in [0, TerminalDropScale)
  std::optional<std::string> IdempotencyKey = std::nullopt;
};
// The coffee shop's coins: the game draws the amount (from its seeded source,
// so a replay pays the same); the backend checks that it lies in the range of
// the shop's level and that the shop's timer has run out.
struct ClaimCoffeeShopCoinsRequest {
  int Amount = 0;
  std::optional<std::string> IdempotencyKey = std::nullopt;
};
struct ClaimTerminalDropResult {
  std::string ItemId;               // the item dropped
  std::vector<ItemInstance> Items;  // the instances granted, the item's own first
};

struct RedeemCouponRequest {
  std::string CouponCode;
  std::string CatalogVersion;
};
struct RedeemCouponResult {
  std::vector<ItemInstance> GrantedItems;
};

struct GetStoreItemsRequest {
  std::string StoreId;
};
struct GetStoreItemsResult {
  std::vector<StoreItem> Store;
};

struct StatisticUpdate {
  std::string StatisticName;
  int Value = 0;
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};

struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  int MaxResultsCount = 20;
  bool ShowDisplayName = true;
  bool ShowAvatarUrl = true;
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<LeaderboardEntry> Leaderboard;
};

struct AddFriendRequest {
  std::string FriendTitleDisplayName;
};
struct RemoveFriendRequest {
  std::string FriendPlayerId;
};

// A played level: what the player did, never the grade. The backend replays
// the actions in order on the level and stores the stars that replay earns;
// the level's index counts from 0.
struct LevelRunAction {
  std::string Kind;  // "swap", "undo", "door" or "booster"
  int FromX = 0;     // swap: the dragged passenger's cell
  int FromY = 0;
  int ToX = 0;  // swap: the drop cell; booster: the cell it was applied to
  int ToY = 0;
  int Door = 0;      // door: 0 = up, 1 = down
  int Booster = -1;  // booster: its kind, the number of its item
  int Tick = -1;     // -1: in the swap phase; else the simulation ticks delivered before it

  static LevelRunAction Swap(int fromX, int fromY, int toX, int toY, int tick = -1) {
    return {"swap", fromX, fromY, toX, toY, 0, -1, tick};
  }
  static LevelRunAction Undo(int tick = -1) { return {"undo", 0, 0, 0, 0, 0, -1, tick}; }
  static LevelRunAction DoorPress(int door, int tick = -1) { return {"door", 0, 0, 0, 0, door, -1, tick}; }
  static LevelRunAction BoosterOn(int kind, int x, int y, int tick = -1) {
    return {"booster", 0, 0, x, y, 0, kind, tick};
  }
};
struct SubmitLevelResultRequest {
  int Level = 0;
  std::vector<LevelRunAction> Actions;  // swap-phase actions first, then the simulation's by tick
};
struct SubmitLevelResultResult {
  int Stars = 0;           // what this run earns
  int StoredStars = 0;     // the level's best, as stored now
  int UnpaidBoosters = 0;  // applications the backend had consumed no use for, left out of the replay
};

// A completed purchase of the platform's store, with the receipt the
// platform signed for it.
struct PlatformReceipt {
  std::string TransactionId;
  std::string ProductId;
  std::string Signature;  // hex HMAC-SHA256 over transaction id and product id
};
struct CreditPurchaseRequest {
  std::string ProductId;
  PlatformReceipt Receipt;
};
struct CreditPurchaseResult {
  std::vector<ItemInstance> Items;
};
