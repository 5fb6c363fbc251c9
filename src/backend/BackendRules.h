// BackendRules: the backend's rules, written once for every way of running
// the backend (embedded in the game now, behind a server later).
//
// Every call but the login takes the session ticket and acts only on the
// ticket's player; no request names the player it acts on. Each call is one
// storage transaction: a refused or failed call changes nothing. Prices come
// from the catalogue and the stores, never from the request: the request's
// price is only checked against them. A free grant ("ST" at 0) is refused
// for an item that has any price; the terminal's drops, which the item store
// also sells, are granted only by ClaimTerminalDrop, which picks the item.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "backend/BackendContent.h"
#include "backend/BackendLimits.h"
#include "backend/BackendOutcome.h"
#include "backend/BackendRequests.h"
#include "backend/IBackendStorage.h"
#include "backend/ReceiptSigner.h"
#include "engine/util/UtcClock.h"

// What an operator sees of one player (offboard-backend inspect).
struct PlayerReport {
  PlayerRecord Player;
  std::map<std::string, std::int64_t> Balances;
  std::vector<ItemInstance> Items;
  std::map<std::string, StoredUserData> UserData;
  std::vector<std::string> Friends;
  std::map<std::string, int> Statistics;
};

class BackendRules final {
 public:
  BackendRules(IBackendStorage& storage, const BackendContent& content, const engine::IUtcClock& clock,
               const ReceiptSigner& receipts, BackendLimits limits = {});

  BackendOutcome<LoginResult> LoginWithCustomId(const LoginWithCustomIdRequest& request);
  BackendOutcome<GetCatalogItemsResult> GetCatalogItems(const std::string& ticket,
                                                        const GetCatalogItemsRequest& request);
  BackendOutcome<GetTitleDataResult> GetTitleData(const std::string& ticket, const GetTitleDataRequest& request);
  BackendOutcome<GetPlayerProfileResult> GetPlayerProfile(const std::string& ticket,
                                                          const GetPlayerProfileRequest& request);
  BackendOutcome<GetUserDataResult> GetUserData(const std::string& ticket, const GetUserDataRequest& request);
  BackendOutcome<UpdateUserDataResult> UpdateUserData(const std::string& ticket, const UpdateUserDataRequest& request);
  BackendOutcome<UpdateUserTitleDisplayNameResult> UpdateUserTitleDisplayName(
      const std::string& ticket, const UpdateUserTitleDisplayNameRequest& request);
  BackendOutcome<EmptyResult> UpdateAvatarUrl(const std::string& ticket, const UpdateAvatarUrlRequest& request);
  BackendOutcome<PurchaseItemResult> PurchaseItem(const std::string& ticket, const PurchaseItemRequest& request);
  BackendOutcome<UnlockContainerItemResult> UnlockContainerInstance(const std::string& ticket,
                                                                    const UnlockContainerInstanceRequest& request);
  BackendOutcome<ConsumeItemResult> ConsumeItem(const std::string& ticket, const ConsumeItemRequest& request);
  BackendOutcome<GetUserInventoryResult> GetUserInventory(const std::string& ticket,
                                                          const GetUserInventoryRequest& request);
  BackendOutcome<ModifyUserVirtualCurrencyResult> AddUserVirtualCurrency(
      const std::string& ticket, const ModifyUserVirtualCurrencyRequest& request);
  BackendOutcome<ModifyUserVirtualCurrencyResult> SubtractUserVirtualCurrency(
      const std::string& ticket, const ModifyUserVirtualCurrencyRequest& request);
  BackendOutcome<ClaimAdvertEnergyResult> ClaimAdvertEnergy(const std::string& ticket,
                                                            const ClaimAdvertEnergyRequest& request);
  BackendOutcome<ClaimTerminalDropResult> ClaimTerminalDrop(const std::string& ticket,
                                                            const ClaimTerminalDropRequest& request);
  BackendOutcome<RedeemCouponResult> RedeemCoupon(const std::string& ticket, const RedeemCouponRequest& request);
  BackendOutcome<GetStoreItemsResult> GetStoreItems(const std::string& ticket, const GetStoreItemsRequest& request);
  BackendOutcome<EmptyResult> UpdatePlayerStatistics(const std::string& ticket,
                                                     const UpdatePlayerStatisticsRequest& request);
  BackendOutcome<GetLeaderboardAroundPlayerResult> GetLeaderboardAroundPlayer(
      const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request);
  BackendOutcome<GetLeaderboardAroundPlayerResult> GetFriendLeaderboardAroundPlayer(
      const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request);
  BackendOutcome<EmptyResult> AddFriend(const std::string& ticket, const AddFriendRequest& request);
  BackendOutcome<EmptyResult> RemoveFriend(const std::string& ticket, const RemoveFriendRequest& request);
  BackendOutcome<CreditPurchaseResult> CreditPurchase(const std::string& ticket, const CreditPurchaseRequest& request);

  // Operator calls (offboard-backend), by custom id; never reachable from the game's client.
  BackendOutcome<PlayerReport> OperatorInspect(const std::string& customId);
  BackendOutcome<std::vector<ItemInstance>> OperatorGrantItem(const std::string& customId, const std::string& itemId);
  BackendOutcome<ModifyUserVirtualCurrencyResult> OperatorGrantCurrency(const std::string& customId,
                                                                        const std::string& currency, int amount);
  BackendOutcome<EmptyResult> OperatorSetUserData(const std::string& customId, const std::string& key,
                                                  const std::string& value);
  // Back to a new player's state: starting balances, no items, no data.
  BackendOutcome<EmptyResult> OperatorReset(const std::string& customId);
  // A new account with the starting state, a display name (checked as the
  // game's own name changes are) and, if given, an avatar (a catalogue id);
  // refused when the custom id exists.
  BackendOutcome<PlayerRecord> OperatorCreatePlayer(const std::string& customId, const std::string& displayName,
                                                    const std::string& avatar = "");
  // The player's progress as `stars` stars earned on the first levels (three
  // a level, the rest on the last), the next level reached, and the "level"
  // statistic at the account level they give (three stars a level).
  BackendOutcome<EmptyResult> OperatorSetStars(const std::string& customId, int stars);
  // Each of the two players on the other's friends list.
  BackendOutcome<EmptyResult> OperatorMakeFriends(const std::string& customId, const std::string& friendCustomId);
  // The whole ranking of a statistic, or only the player and their friends.
  BackendOutcome<std::vector<LeaderboardEntry>> OperatorLeaderboard(const std::string& statistic,
                                                                    const std::string* friendsOfCustomId);

  const BackendContent& Content() const { return content_; }

 private:
  class Step;
  template <class T, class Work>
  BackendOutcome<T> Run(const char* operation, const std::string* ticket, Work work);

  BackendContent const& content_;
  IBackendStorage& storage_;
  const engine::IUtcClock& clock_;
  const ReceiptSigner& receipts_;
  BackendLimits limits_;
};
