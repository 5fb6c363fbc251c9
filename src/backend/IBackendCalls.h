// IBackendCalls: the backend's calls as one answer each, with the session
// ticket passed in. BackendRules answers them where the rules run (the
// embedded backend, the server); BackendHttpConnection answers them by
// asking a server, with the same results and error codes.
#pragma once

#include <string>

#include "backend/BackendOutcome.h"
#include "backend/BackendRequests.h"

// Every call but the login, as X(Name, Request, Result); the server's
// endpoints and the clients are written from this one list.
#define OFFBOARD_TICKET_CALLS(X)                                                                           \
  X(GetCatalogItems, GetCatalogItemsRequest, GetCatalogItemsResult)                                        \
  X(GetTitleData, GetTitleDataRequest, GetTitleDataResult)                                                 \
  X(GetPlayerProfile, GetPlayerProfileRequest, GetPlayerProfileResult)                                     \
  X(GetUserData, GetUserDataRequest, GetUserDataResult)                                                    \
  X(UpdateUserData, UpdateUserDataRequest, UpdateUserDataResult)                                           \
  X(UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest, UpdateUserTitleDisplayNameResult)       \
  X(UpdateAvatarUrl, UpdateAvatarUrlRequest, EmptyResult)                                                  \
  X(PurchaseItem, PurchaseItemRequest, PurchaseItemResult)                                                 \
  X(UnlockContainerInstance, UnlockContainerInstanceRequest, UnlockContainerItemResult)                    \
  X(ConsumeItem, ConsumeItemRequest, ConsumeItemResult)                                                    \
  X(GetUserInventory, GetUserInventoryRequest, GetUserInventoryResult)                                     \
  X(AddUserVirtualCurrency, ModifyUserVirtualCurrencyRequest, ModifyUserVirtualCurrencyResult)             \
  X(SubtractUserVirtualCurrency, ModifyUserVirtualCurrencyRequest, ModifyUserVirtualCurrencyResult)        \
  X(ClaimAdvertEnergy, ClaimAdvertEnergyRequest, ClaimAdvertEnergyResult)                                  \
  X(ClaimTerminalDrop, ClaimTerminalDropRequest, ClaimTerminalDropResult)                                  \
  X(RedeemCoupon, RedeemCouponRequest, RedeemCouponResult)                                                 \
  X(GetStoreItems, GetStoreItemsRequest, GetStoreItemsResult)                                              \
  X(UpdatePlayerStatistics, UpdatePlayerStatisticsRequest, EmptyResult)                                    \
  X(GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest, GetLeaderboardAroundPlayerResult)       \
  X(GetFriendLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest, GetLeaderboardAroundPlayerResult) \
  X(AddFriend, AddFriendRequest, EmptyResult)                                                              \
  X(RemoveFriend, RemoveFriendRequest, EmptyResult)                                                        \
  X(CreditPurchase, CreditPurchaseRequest, CreditPurchaseResult)                                           \
  X(SubmitLevelResult, SubmitLevelResultRequest, SubmitLevelResultResult)                                  \
  X(ClaimCoffeeShopCoins, ClaimCoffeeShopCoinsRequest, ModifyUserVirtualCurrencyResult)

// Offers the backend's calls as plain functions that return a BackendOutcome, where IBackendClient
// answers through callbacks. It keeps no session: the caller holds the ticket and passes it with
// each call after the login. All methods but the login come from OFFBOARD_TICKET_CALLS, so a new
// row there adds a pure virtual method here, and a class that implements this interface stays
// abstract until it defines it.
class IBackendCalls {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~IBackendCalls() = default;

  // Written by hand because it is the call that takes no ticket; the ticket for the others comes
  // from a login.
  virtual BackendOutcome<LoginResult> LoginWithCustomId(const LoginWithCustomIdRequest& request) = 0;

// Turns one row into one declaration. The row for ConsumeItem becomes a pure virtual ConsumeItem
// that takes the ticket and a ConsumeItemRequest and returns a BackendOutcome of
// ConsumeItemResult. The request and result must be single names, as a comma inside a template
// type would split the macro's arguments.
#define OFFBOARD_DECLARE_CALL(Name, Request, Result) \
  virtual BackendOutcome<Result> Name(const std::string& ticket, const Request& request) = 0;
  // The helper macro is undefined right after this use, so other headers can expand the same list
  // with a macro of their own.
  OFFBOARD_TICKET_CALLS(OFFBOARD_DECLARE_CALL)
#undef OFFBOARD_DECLARE_CALL
};
