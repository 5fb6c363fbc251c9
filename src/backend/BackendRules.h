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
// A real-money item listed at 0 (the title data's voucher gift) is given
// once per player.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "backend/BackendContent.h"
#include "backend/BackendLimits.h"
#include "backend/BackendOutcome.h"
#include "backend/BackendRequests.h"
#include "backend/IBackendCalls.h"
#include "backend/IBackendStorage.h"
#include "backend/ILevelResultVerifier.h"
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

class BackendRules final : public IBackendCalls {
 public:
  BackendRules(IBackendStorage& storage, const BackendContent& content, const engine::IUtcClock& clock,
               const ReceiptSigner& receipts, BackendLimits limits = {});

  BackendOutcome<LoginResult> LoginWithCustomId(const LoginWithCustomIdRequest& request) override;
  BackendOutcome<GetCatalogItemsResult> GetCatalogItems(const std::string& ticket,
                                                        const GetCatalogItemsRequest& request) override;
  BackendOutcome<GetTitleDataResult> GetTitleData(const std::string& ticket,
                                                  const GetTitleDataRequest& request) override;
  BackendOutcome<GetPlayerProfileResult> GetPlayerProfile(const std::string& ticket,
                                                          const GetPlayerProfileRequest& request) override;
  BackendOutcome<GetUserDataResult> GetUserData(const std::string& ticket, const GetUserDataRequest& request) override;
  BackendOutcome<UpdateUserDataResult> UpdateUserData(const std::string& ticket,
                                                      const UpdateUserDataRequest& request) override;
  BackendOutcome<UpdateUserTitleDisplayNameResult> UpdateUserTitleDisplayName(
      const std::string& ticket, const UpdateUserTitleDisplayNameRequest& request) override;
  BackendOutcome<EmptyResult> UpdateAvatarUrl(const std::string& ticket,
                                              const UpdateAvatarUrlRequest& request) override;
  BackendOutcome<PurchaseItemResult> PurchaseItem(const std::string& ticket,
                                                  const PurchaseItemRequest& request) override;
  BackendOutcome<UnlockContainerItemResult> UnlockContainerInstance(
      const std::string& ticket, const UnlockContainerInstanceRequest& request) override;
  BackendOutcome<ConsumeItemResult> ConsumeItem(const std::string& ticket, const ConsumeItemRequest& request) override;
  BackendOutcome<GetUserInventoryResult> GetUserInventory(const std::string& ticket,
                                                          const GetUserInventoryRequest& request) override;
  BackendOutcome<ModifyUserVirtualCurrencyResult> AddUserVirtualCurrency(
      const std::string& ticket, const ModifyUserVirtualCurrencyRequest& request) override;
  BackendOutcome<ModifyUserVirtualCurrencyResult> SubtractUserVirtualCurrency(
      const std::string& ticket, const ModifyUserVirtualCurrencyRequest& request) override;
  BackendOutcome<ClaimAdvertEnergyResult> ClaimAdvertEnergy(const std::string& ticket,
                                                            const ClaimAdvertEnergyRequest& request) override;
  BackendOutcome<ClaimTerminalDropResult> ClaimTerminalDrop(const std::string& ticket,
                                                            const ClaimTerminalDropRequest& request) override;
  // The coffee shop's coins, within the range of its level once its timer has run out (BuildingDrops).
  BackendOutcome<ModifyUserVirtualCurrencyResult> ClaimCoffeeShopCoins(
      const std::string& ticket, const ClaimCoffeeShopCoinsRequest& request) override;
  BackendOutcome<RedeemCouponResult> RedeemCoupon(const std::string& ticket,
                                                  const RedeemCouponRequest& request) override;
  BackendOutcome<GetStoreItemsResult> GetStoreItems(const std::string& ticket,
                                                    const GetStoreItemsRequest& request) override;
  BackendOutcome<EmptyResult> UpdatePlayerStatistics(const std::string& ticket,
                                                     const UpdatePlayerStatisticsRequest& request) override;
  BackendOutcome<GetLeaderboardAroundPlayerResult> GetLeaderboardAroundPlayer(
      const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request) override;
  BackendOutcome<GetLeaderboardAroundPlayerResult> GetFriendLeaderboardAroundPlayer(
      const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request) override;
  BackendOutcome<EmptyResult> AddFriend(const std::string& ticket, const AddFriendRequest& request) override;
  BackendOutcome<EmptyResult> RemoveFriend(const std::string& ticket, const RemoveFriendRequest& request) override;
  BackendOutcome<CreditPurchaseResult> CreditPurchase(const std::string& ticket,
                                                      const CreditPurchaseRequest& request) override;
  // Replays the run through the verifier and keeps the level's best stars;
  // a run that earns stars on the last level reached reaches the next.
  BackendOutcome<SubmitLevelResultResult> SubmitLevelResult(const std::string& ticket,
                                                            const SubmitLevelResultRequest& request) override;

  // The replay of submitted runs; without one a submitted run is refused. The
  // stars ("level_group_N" user data) are the backend's: the game's own
  // updates of those keys only reach further levels, with no stars.
  void SetLevelVerifier(const ILevelResultVerifier* verifier) { verifier_ = verifier; }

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
  BackendOutcome<std::vector<PlayerRecord>> OperatorPlayers();
  // The top `count` rows of a statistic's leaderboard.
  BackendOutcome<std::vector<LeaderboardEntry>> OperatorLeaderboardTop(const std::string& statistic, int count);

  const BackendContent& Content() const { return content_; }

 private:
  class Step;
  // `lockPlayer` false for the calls that only read: they need no turn of their own.
  template <class T, class Work>
  BackendOutcome<T> Run(const char* operation, const std::string* ticket, Work work, bool lockPlayer = true);
  // Run for a change that may carry an idempotency key: a key seen before
  // answers what it answered then, and changes nothing.
  template <class T, class Work>
  BackendOutcome<T> RunOnce(const char* operation, const std::string& ticket, const std::optional<std::string>& key,
                            Work work);

  BackendContent const& content_;
  IBackendStorage& storage_;
  const engine::IUtcClock& clock_;
  const ReceiptSigner& receipts_;
  BackendLimits limits_;
  const ILevelResultVerifier* verifier_ = nullptr;
};
