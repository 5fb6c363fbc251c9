// EmbeddedBackend: the backend inside the game process, on the rules and an
// SQLite file. Calls behave as over a network: each one completes at the
// start of a later frame (through FrameLoop::Post), never inside the call,
// and in the order made. With the offline setting every call fails, so the
// game's connection-error paths can be tried by hand.
//
// A file that cannot be opened (corrupt, from a newer version, unreadable)
// is left untouched; the backend then answers every call with an error that
// names the problem.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backend/IBackendClient.h"
#include "engine/frame/FrameLoop.h"
#include "engine/util/UtcClock.h"

class BackendContent;
class BackendRules;
class ReceiptSigner;
class SqliteBackendStorage;

struct EmbeddedBackendSettings {
  std::filesystem::path databaseFile;      // <data directory>/backend.sqlite
  std::filesystem::path contentDirectory;  // content/Backend
  std::string receiptKey;                  // the key store receipts are checked with
  bool offline = false;                    // every call fails with ServiceUnavailable
};

class EmbeddedBackend final : public IBackendClient {
 public:
  EmbeddedBackend(engine::FrameLoop& loop, const engine::IUtcClock& clock, EmbeddedBackendSettings settings);
  ~EmbeddedBackend() override;
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  bool IsAvailable() const;
  const std::string& UnavailableReason() const;
  void SetOffline(bool offline);

  void LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onResult,
                         ErrorCallback onError) override;
  void GetCatalogItems(const GetCatalogItemsRequest& request, ResultCallback<GetCatalogItemsResult> onResult,
                       ErrorCallback onError) override;
  void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onResult,
                    ErrorCallback onError) override;
  void GetPlayerProfile(const GetPlayerProfileRequest& request, ResultCallback<GetPlayerProfileResult> onResult,
                        ErrorCallback onError) override;
  void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onResult,
                   ErrorCallback onError) override;
  void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onResult,
                      ErrorCallback onError) override;
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                  ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                  ErrorCallback onError) override;
  void UpdateAvatarUrl(const UpdateAvatarUrlRequest& request, ResultCallback<EmptyResult> onResult,
                       ErrorCallback onError) override;
  void PurchaseItem(const PurchaseItemRequest& request, ResultCallback<PurchaseItemResult> onResult,
                    ErrorCallback onError) override;
  void UnlockContainerInstance(const UnlockContainerInstanceRequest& request,
                               ResultCallback<UnlockContainerItemResult> onResult, ErrorCallback onError) override;
  void ConsumeItem(const ConsumeItemRequest& request, ResultCallback<ConsumeItemResult> onResult,
                   ErrorCallback onError) override;
  void GetUserInventory(const GetUserInventoryRequest& request, ResultCallback<GetUserInventoryResult> onResult,
                        ErrorCallback onError) override;
  void AddUserVirtualCurrency(const ModifyUserVirtualCurrencyRequest& request,
                              ResultCallback<ModifyUserVirtualCurrencyResult> onResult, ErrorCallback onError) override;
  void SubtractUserVirtualCurrency(const ModifyUserVirtualCurrencyRequest& request,
                                   ResultCallback<ModifyUserVirtualCurrencyResult> onResult,
                                   ErrorCallback onError) override;
  void RedeemCoupon(const RedeemCouponRequest& request, ResultCallback<RedeemCouponResult> onResult,
                    ErrorCallback onError) override;
  void GetStoreItems(const GetStoreItemsRequest& request, ResultCallback<GetStoreItemsResult> onResult,
                     ErrorCallback onError) override;
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request, ResultCallback<EmptyResult> onResult,
                              ErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                  ErrorCallback onError) override;
  void GetFriendLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                        ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                        ErrorCallback onError) override;
  void AddFriend(const AddFriendRequest& request, ResultCallback<EmptyResult> onResult, ErrorCallback onError) override;
  void RemoveFriend(const RemoveFriendRequest& request, ResultCallback<EmptyResult> onResult,
                    ErrorCallback onError) override;
  void CreditPurchase(const CreditPurchaseRequest& request, ResultCallback<CreditPurchaseResult> onResult,
                      ErrorCallback onError) override;

 private:
  struct Core;
  template <class R, class Call>
  void Schedule(const char* operation, Call call, ResultCallback<R> onResult, ErrorCallback onError);

  engine::FrameLoop& loop_;
  std::shared_ptr<Core> core_;
};
