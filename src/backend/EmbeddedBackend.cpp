#include "backend/EmbeddedBackend.h"

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/log/Log.h"

// Shared with the posted completions, which hold it weakly: a completion that
// runs after the backend is gone does nothing.
struct EmbeddedBackend::Core {
  std::unique_ptr<BackendContent> content;
  std::unique_ptr<SqliteBackendStorage> storage;
  std::unique_ptr<ReceiptSigner> receipts;
  std::unique_ptr<BackendRules> rules;
  std::string ticket;  // of the last successful login
  bool offline = false;
  std::string unavailableReason;
};

EmbeddedBackend::EmbeddedBackend(engine::FrameLoop& loop, const engine::IUtcClock& clock,
                                 EmbeddedBackendSettings settings)
    : loop_(loop), core_(std::make_shared<Core>()) {
  core_->offline = settings.offline;
  try {
    core_->content = std::make_unique<BackendContent>(BackendContent::LoadFromDirectory(settings.contentDirectory));
    core_->receipts = std::make_unique<ReceiptSigner>(settings.receiptKey);
    core_->storage = std::make_unique<SqliteBackendStorage>(settings.databaseFile);
    core_->rules = std::make_unique<BackendRules>(*core_->storage, *core_->content, clock, *core_->receipts);
  } catch (const std::exception& error) {
    core_->unavailableReason = std::string("the embedded backend cannot start: ") + error.what();
    engine::Log::Error(core_->unavailableReason);
    core_->rules.reset();
  }
}

EmbeddedBackend::~EmbeddedBackend() = default;

bool EmbeddedBackend::IsAvailable() const { return core_->rules != nullptr; }
const std::string& EmbeddedBackend::UnavailableReason() const { return core_->unavailableReason; }
void EmbeddedBackend::SetOffline(bool offline) { core_->offline = offline; }

template <class R, class Call>
void EmbeddedBackend::Schedule(const char* operation, Call call, ResultCallback<R> onResult, ErrorCallback onError) {
  loop_.Post([weak = std::weak_ptr<Core>(core_), operation, call = std::move(call), onResult = std::move(onResult),
              onError = std::move(onError)] {
    auto core = weak.lock();
    if (!core) return;
    BackendOutcome<R> outcome;
    if (core->offline) {
      outcome = BackendOutcome<R>::Failure(BackendError::Make(BackendErrorCode::ServiceUnavailable,
                                                              "the backend is offline (offline setting)", operation));
    } else if (!core->rules) {
      outcome = BackendOutcome<R>::Failure(
          BackendError::Make(BackendErrorCode::ServiceUnavailable, core->unavailableReason, operation));
    } else {
      outcome = call(*core);
    }
    if (outcome.Ok()) {
      if (onResult) onResult(*outcome.Value);
    } else if (onError) {
      onError(outcome.Error);
    }
  });
}

void EmbeddedBackend::LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onResult,
                                        ErrorCallback onError) {
  Schedule<LoginResult>(
      "LoginWithCustomId",
      [request](Core& core) {
        auto outcome = core.rules->LoginWithCustomId(request);
        if (outcome.Ok()) core.ticket = outcome.Value->SessionTicket;
        return outcome;
      },
      std::move(onResult), std::move(onError));
}

// The other calls all act with the ticket of the last login.
#define OFFBOARD_EMBEDDED_CALL(Name, Request, Result)                                                          \
  void EmbeddedBackend::Name(const Request& request, ResultCallback<Result> onResult, ErrorCallback onError) { \
    Schedule<Result>(                                                                                          \
        #Name, [request](Core& core) { return core.rules->Name(core.ticket, request); }, std::move(onResult),  \
        std::move(onError));                                                                                   \
  }

OFFBOARD_EMBEDDED_CALL(GetCatalogItems, GetCatalogItemsRequest, GetCatalogItemsResult)
OFFBOARD_EMBEDDED_CALL(GetTitleData, GetTitleDataRequest, GetTitleDataResult)
OFFBOARD_EMBEDDED_CALL(GetPlayerProfile, GetPlayerProfileRequest, GetPlayerProfileResult)
OFFBOARD_EMBEDDED_CALL(GetUserData, GetUserDataRequest, GetUserDataResult)
OFFBOARD_EMBEDDED_CALL(UpdateUserData, UpdateUserDataRequest, UpdateUserDataResult)
OFFBOARD_EMBEDDED_CALL(UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest, UpdateUserTitleDisplayNameResult)
OFFBOARD_EMBEDDED_CALL(UpdateAvatarUrl, UpdateAvatarUrlRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(PurchaseItem, PurchaseItemRequest, PurchaseItemResult)
OFFBOARD_EMBEDDED_CALL(UnlockContainerInstance, UnlockContainerInstanceRequest, UnlockContainerItemResult)
OFFBOARD_EMBEDDED_CALL(ConsumeItem, ConsumeItemRequest, ConsumeItemResult)
OFFBOARD_EMBEDDED_CALL(GetUserInventory, GetUserInventoryRequest, GetUserInventoryResult)
OFFBOARD_EMBEDDED_CALL(AddUserVirtualCurrency, ModifyUserVirtualCurrencyRequest, ModifyUserVirtualCurrencyResult)
OFFBOARD_EMBEDDED_CALL(SubtractUserVirtualCurrency, ModifyUserVirtualCurrencyRequest, ModifyUserVirtualCurrencyResult)
OFFBOARD_EMBEDDED_CALL(RedeemCoupon, RedeemCouponRequest, RedeemCouponResult)
OFFBOARD_EMBEDDED_CALL(GetStoreItems, GetStoreItemsRequest, GetStoreItemsResult)
OFFBOARD_EMBEDDED_CALL(UpdatePlayerStatistics, UpdatePlayerStatisticsRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest, GetLeaderboardAroundPlayerResult)
OFFBOARD_EMBEDDED_CALL(GetFriendLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest,
                       GetLeaderboardAroundPlayerResult)
OFFBOARD_EMBEDDED_CALL(AddFriend, AddFriendRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(RemoveFriend, RemoveFriendRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(CreditPurchase, CreditPurchaseRequest, CreditPurchaseResult)

#undef OFFBOARD_EMBEDDED_CALL
