// IBackendClient: the game's way to the backend. Every call is asynchronous:
// exactly one of the two callbacks runs, later, on the main thread, never
// inside the call itself. The client keeps the session ticket of the last
// login and sends it with every other call.
#pragma once

#include <functional>

#include "backend/BackendRequests.h"
#include "signals/values/BackendError.h"

// Gives the game one method per backend call, each taking a request and a pair of callbacks. No
// ticket appears in the signatures, because the implementation holds the session, unlike
// IBackendCalls, where the caller passes it. These methods are written out by hand and not
// expanded from OFFBOARD_TICKET_CALLS, so a new call needs a row there, a method here and an
// override in EmbeddedBackend.
class IBackendClient {
 public:
  // Results and errors arrive by const reference, so a callback that needs one after it returns
  // should keep a copy. Objects a callback captures must still exist in the later frame in which
  // it runs.
  template <class R>
  using ResultCallback = std::function<void(const R&)>;
  using ErrorCallback = std::function<void(const BackendError&)>;

  // Destroying a client can leave calls unanswered: EmbeddedBackend finishes those already made
  // but drops their answers, so no cleanup should depend on a callback after that.
  virtual ~IBackendClient() = default;

  // The custom id outlives this call: EmbeddedBackend logs in with it again, once, when a later
  // call is refused for an expired session.
  virtual void LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onResult,
                                 ErrorCallback onError) = 0;
  // Even the catalog needs a login first, as it is among the calls that take a ticket.
  virtual void GetCatalogItems(const GetCatalogItemsRequest& request, ResultCallback<GetCatalogItemsResult> onResult,
                               ErrorCallback onError) = 0;
  virtual void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onResult,
                            ErrorCallback onError) = 0;
  virtual void GetPlayerProfile(const GetPlayerProfileRequest& request, ResultCallback<GetPlayerProfileResult> onResult,
                                ErrorCallback onError) = 0;
  virtual void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onResult,
                           ErrorCallback onError) = 0;
  // The storage keeps user data as one string per key with the time of its update.
  virtual void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onResult,
                              ErrorCallback onError) = 0;
  // The storage looks up display names without regard to letter case, so "Ann" and "ann" are the
  // same name to it.
  virtual void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                          ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                          ErrorCallback onError) = 0;
  // EmptyResult carries nothing to read; that onResult runs at all is the confirmation.
  virtual void UpdateAvatarUrl(const UpdateAvatarUrlRequest& request, ResultCallback<EmptyResult> onResult,
                               ErrorCallback onError) = 0;
  virtual void PurchaseItem(const PurchaseItemRequest& request, ResultCallback<PurchaseItemResult> onResult,
                            ErrorCallback onError) = 0;
  virtual void UnlockContainerInstance(const UnlockContainerInstanceRequest& request,
                                       ResultCallback<UnlockContainerItemResult> onResult, ErrorCallback onError) = 0;
  virtual void ConsumeItem(const ConsumeItemRequest& request, ResultCallback<ConsumeItemResult> onResult,
                           ErrorCallback onError) = 0;
  virtual void GetUserInventory(const GetUserInventoryRequest& request, ResultCallback<GetUserInventoryResult> onResult,
                                ErrorCallback onError) = 0;
  // Adding and subtracting share their request and result types, so the method alone sets the
  // direction, and the compiler will not notice a mix-up.
  virtual void AddUserVirtualCurrency(const ModifyUserVirtualCurrencyRequest& request,
                                      ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                      ErrorCallback onError) = 0;
  virtual void SubtractUserVirtualCurrency(const ModifyUserVirtualCurrencyRequest& request,
                                           ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                           ErrorCallback onError) = 0;
  // The reward of a watched advert: one energy for one of the day's advert
  // views, refused with AdvertLimitReached beyond the day's limit.
  virtual void ClaimAdvertEnergy(const ClaimAdvertEnergyRequest& request,
                                 ResultCallback<ClaimAdvertEnergyResult> onResult, ErrorCallback onError) = 0;
  // The terminal's drop: the backend picks the item by the game's roll and grants it.
  virtual void ClaimTerminalDrop(const ClaimTerminalDropRequest& request,
                                 ResultCallback<ClaimTerminalDropResult> onResult, ErrorCallback onError) = 0;
  // Answers with the same result type as the currency changes above, so one callback can serve
  // them all.
  virtual void ClaimCoffeeShopCoins(const ClaimCoffeeShopCoinsRequest& request,
                                    ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                    ErrorCallback onError) = 0;
  // The storage records redeemed codes per player, so one player's use does not mark the code for
  // another. FreeGrantRules keeps its reward claims in the same records.
  virtual void RedeemCoupon(const RedeemCouponRequest& request, ResultCallback<RedeemCouponResult> onResult,
                            ErrorCallback onError) = 0;
  virtual void GetStoreItems(const GetStoreItemsRequest& request, ResultCallback<GetStoreItemsResult> onResult,
                             ErrorCallback onError) = 0;
  virtual void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                      ResultCallback<EmptyResult> onResult, ErrorCallback onError) = 0;
  // The storage lists a statistic from the highest value down, with ties going to the earlier
  // update and then to the player id: of two players at 300, the one who got there first comes
  // first.
  virtual void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                          ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                          ErrorCallback onError) = 0;
  // Takes the same types as GetLeaderboardAroundPlayer, so swapping the two compiles.
  virtual void GetFriendLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                                ErrorCallback onError) = 0;
  virtual void AddFriend(const AddFriendRequest& request, ResultCallback<EmptyResult> onResult,
                         ErrorCallback onError) = 0;
  virtual void RemoveFriend(const RemoveFriendRequest& request, ResultCallback<EmptyResult> onResult,
                            ErrorCallback onError) = 0;
  // The storage looks up a credited transaction by its id alone, without the player, unlike a
  // coupon code.
  virtual void CreditPurchase(const CreditPurchaseRequest& request, ResultCallback<CreditPurchaseResult> onResult,
                              ErrorCallback onError) = 0;
  // A played level's moves; the backend replays them and stores the stars they earn.
  virtual void SubmitLevelResult(const SubmitLevelResultRequest& request,
                                 ResultCallback<SubmitLevelResultResult> onResult, ErrorCallback onError) = 0;
};
