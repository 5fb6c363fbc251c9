// EmbeddedBackend: the backend inside the game process, on the rules and an
// SQLite file. Calls behave as over a network: they run on one worker
// thread (BackendWorker), in the order made, and each answer arrives on the
// main thread at the start of a later frame (through FrameLoop::Post), never
// inside the call. A file that another process holds locked therefore only
// delays answers; frames go on. Each call acts at the time it was made, read
// from the game's clock on the main thread. With the offline setting every
// call fails, so the game's connection-error paths can be tried by hand.
//
// Like a network client it keeps the session: a call refused because the
// session expired logs in again once with the last login's custom id and is
// repeated; if that fails too, its error is the call's answer.
//
// A file that cannot be opened (damaged, from a newer version, unreadable)
// is left untouched; the backend then answers every call with an error that
// names the problem.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backend/BackendLimits.h"
#include "backend/IBackendClient.h"
#include "engine/frame/FrameLoop.h"
#include "engine/util/UtcClock.h"

class BackendContent;
class BackendRules;
class BackendWorker;
class ILevelResultVerifier;
class ReceiptSigner;
class SqliteBackendStorage;

struct EmbeddedBackendSettings {
  std::filesystem::path databaseFile;      // <data directory>/backend.sqlite
  std::filesystem::path contentDirectory;  // content/Backend
  std::string receiptKey;                  // the key store receipts are checked with
  bool offline = false;                    // every call fails with ServiceUnavailable
  BackendLimits limits = {};               // the rules' sizes and the session lifetime
  // Replays submitted level runs; without one a submitted run is refused.
  const ILevelResultVerifier* levelVerifier = nullptr;
};

class EmbeddedBackend final : public IBackendClient {
 public:
  EmbeddedBackend(engine::FrameLoop& loop, const engine::IUtcClock& clock, EmbeddedBackendSettings settings);
  // Finishes the calls already made (their answers are dropped), then closes the file.
  ~EmbeddedBackend() override;
  EmbeddedBackend(const EmbeddedBackend&) = delete;
  EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

  // Both wait until the worker has opened the file.
  bool IsAvailable() const;
  const std::string& UnavailableReason() const;
  void SetOffline(bool offline);  // for the calls made from now on
  // Blocks until every call made so far has run and posted its answer (tests,
  // and a shutdown that must know the last change is stored).
  void WaitUntilIdle();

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
  void ClaimAdvertEnergy(const ClaimAdvertEnergyRequest& request, ResultCallback<ClaimAdvertEnergyResult> onResult,
                         ErrorCallback onError) override;
  void ClaimCoffeeShopCoins(const ClaimCoffeeShopCoinsRequest& request,
                            ResultCallback<ModifyUserVirtualCurrencyResult> onResult, ErrorCallback onError) override;
  void ClaimTerminalDrop(const ClaimTerminalDropRequest& request, ResultCallback<ClaimTerminalDropResult> onResult,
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
  void SubmitLevelResult(const SubmitLevelResultRequest& request, ResultCallback<SubmitLevelResultResult> onResult,
                         ErrorCallback onError) override;

 private:
  struct Core;
  template <class R, class Call>
  void Schedule(const char* operation, Call call, ResultCallback<R> onResult, ErrorCallback onError);

  engine::FrameLoop& loop_;
  const engine::IUtcClock& clock_;
  bool offline_ = false;
  std::shared_ptr<Core> core_;
  std::unique_ptr<BackendWorker> worker_;  // after core_: joined before the core goes
};
