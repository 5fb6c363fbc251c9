/*
 * Runs the backend rules inside the game's process, on a worker thread. Each call is packed with
 * its request, the time and the offline flag, queued, run against the rules, and its outcome
 * posted to the frame loop for the callbacks. The first job queued opens content, storage and
 * rules, so later jobs find them either ready or marked as failed. The state they share sits in
 * Core, which also keeps the ticket of the last login: the other calls use it, and renew it once
 * when the session has expired.
 */
#include "backend/EmbeddedBackend.h"

#include <future>
#include <optional>

#include "backend/BackendAnswer.h"
#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/BackendWorker.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/log/Log.h"

namespace {

// The rules' clock: the time the running call was made. Read by the rules on
// the worker only; set by the worker before each call.
class CallTimeClock final : public engine::IUtcClock {
 public:
  engine::UtcTicks NowTicks() const override { return now_; }
  void Set(engine::UtcTicks now) { now_ = now; }

 private:
  engine::UtcTicks now_ = 0;
};

}  // namespace

// Everything but the answer callbacks lives on the worker: the posted answers
// only hold it weakly, and an answer that arrives after the backend is gone
// does nothing.
struct EmbeddedBackend::Core {
  // The rules keep references to the clock, content, storage and receipts, so these are declared
  // before them and destroyed after them.
  CallTimeClock callTime;
  std::unique_ptr<BackendContent> content;
  std::unique_ptr<SqliteBackendStorage> storage;
  std::unique_ptr<ReceiptSigner> receipts;
  // Stays null when opening failed; this is what marks the backend as unavailable.
  std::unique_ptr<BackendRules> rules;
  std::string ticket;                                 // of the last successful login
  std::optional<LoginWithCustomIdRequest> lastLogin;  // what an expired session logs in with again
  std::string unavailableReason;
  // Fulfilled once, by the opening job. The shared future below is built from it, so it must be
  // declared first.
  std::promise<void> opened;
  std::shared_future<void> openedFuture = opened.get_future().share();

  // Runs a call with the session ticket; an expired session is renewed once.
  template <class R, class Call>
  BackendOutcome<R> WithSession(const char* operation, Call call) {
    BackendOutcome<R> outcome = call(ticket);
    // Other errors go back as they are, and so does an expiry before any login has succeeded, as
    // there is nothing to log in with again.
    if (outcome.Ok() || outcome.Error.Code() != BackendErrorCode::SessionExpired || !lastLogin) return outcome;
    auto login = rules->LoginWithCustomId(*lastLogin);
    if (!login.Ok()) {
      // Keeps the login's error code but names the operation the caller asked for.
      return BackendOutcome<R>::Failure(BackendError::Make(
          login.Error.Code(), "the session expired and logging in again failed: " + login.Error.ErrorMessage,
          operation));
    }
    // Stored before the retry, so that later calls use the new ticket too. The second outcome is
    // returned whatever it is, so a session that expires again cannot cause a loop.
    ticket = login.Value->SessionTicket;
    return call(ticket);
  }
};

// The offline flag is copied out before the settings are moved into the opening job. Jobs hold a
// plain pointer to Core, so core_ must outlive worker_, whose destructor still runs what is
// queued.
EmbeddedBackend::EmbeddedBackend(engine::FrameLoop& loop, const engine::IUtcClock& clock,
                                 EmbeddedBackendSettings settings)
    : loop_(loop),
      clock_(clock),
      offline_(settings.offline),
      core_(std::make_shared<Core>()),
      worker_(std::make_unique<BackendWorker>()) {
  // Opening may wait on a file another process holds, so it is the worker's first job too.
  worker_->Enqueue([core = core_.get(), settings = std::move(settings)] {
    try {
      core->content = std::make_unique<BackendContent>(BackendContent::LoadFromDirectory(settings.contentDirectory));
      core->receipts = std::make_unique<ReceiptSigner>(settings.receiptKey);
      core->storage = std::make_unique<SqliteBackendStorage>(settings.databaseFile);
      // Comes last because it takes references to the objects made above.
      core->rules = std::make_unique<BackendRules>(*core->storage, *core->content, core->callTime, *core->receipts,
                                                   settings.limits);
      core->rules->SetLevelVerifier(settings.levelVerifier);
    } catch (const std::exception& error) {
      // The reason is kept for UnavailableReason and for the error that each later online call is
      // answered with.
      core->unavailableReason = std::string("the embedded backend cannot start: ") + error.what();
      engine::Log::Error(core->unavailableReason);
      core->rules.reset();
    }
    // Reached after a caught failure as well as after success; without it IsAvailable and
    // UnavailableReason would go on waiting.
    core->opened.set_value();
  });
}

// Calls still queued are run by the worker's destructor, so they can still change storage even
// though their answers may find the backend gone.
EmbeddedBackend::~EmbeddedBackend() = default;

// Blocks the calling thread until the opening job is done, and returns at once after that. Waiting
// on the future also makes it valid to read the rules pointer here, since the worker does not
// change it after fulfilling the promise.
bool EmbeddedBackend::IsAvailable() const {
  core_->openedFuture.wait();
  return core_->rules != nullptr;
}

// Waits for opening in the same way; the text is empty when opening succeeded.
const std::string& EmbeddedBackend::UnavailableReason() const {
  core_->openedFuture.wait();
  return core_->unavailableReason;
}

// Affects only calls made from now on: those already queued carry the flag they were made with.
void EmbeddedBackend::SetOffline(bool offline) { offline_ = offline; }

// On return the queued calls have run and their answers are posted, but this does not itself run
// the callbacks.
void EmbeddedBackend::WaitUntilIdle() { worker_->WaitUntilIdle(); }

template <class R, class Call>
void EmbeddedBackend::Schedule(const char* operation, Call call, ResultCallback<R> onResult, ErrorCallback onError) {
  // The time and the offline flag are read here, on the caller's thread, when the call is made. A
  // call made at 12:00:00 that waits 30 seconds behind a locked file is still judged by the rules
  // as of 12:00:00. The lambda is mutable because the weak pointer and the callbacks are moved out
  // of it at the end.
  worker_->Enqueue([core = core_.get(), weak = std::weak_ptr<Core>(core_), loop = &loop_, operation,
                    now = clock_.NowTicks(), offline = offline_, call = std::move(call), onResult = std::move(onResult),
                    onError = std::move(onError)]() mutable {
    BackendOutcome<R> outcome;
    // Checked before the rules, so an offline call gets the offline answer even when opening
    // failed.
    if (offline) {
      outcome = BackendAnswer::Offline<R>(operation);
    } else if (!core->rules) {
      outcome = BackendOutcome<R>::Failure(
          BackendError::Make(BackendErrorCode::ServiceUnavailable, core->unavailableReason, operation));
    } else {
      // Must come before the call, or the rules would read the time of the previous one.
      core->callTime.Set(now);
      outcome = call(*core);
    }
    BackendAnswer::Post<R>(*loop, std::move(weak), std::move(outcome), std::move(onResult), std::move(onError),
                           operation);
  });
}

void EmbeddedBackend::LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onResult,
                                        ErrorCallback onError) {
  // Goes to the rules directly, not through WithSession, because it needs no ticket and is what
  // supplies one.
  Schedule<LoginResult>(
      "LoginWithCustomId",
      [request](Core& core) {
        auto outcome = core.rules->LoginWithCustomId(request);
        // A failed login leaves the earlier ticket and renewal request in place.
        if (outcome.Ok()) {
          core.ticket = outcome.Value->SessionTicket;
          // A renewal never creates an account: the one logged in to exists.
          core.lastLogin = LoginWithCustomIdRequest{request.CustomId, false};
        }
        return outcome;
      },
      std::move(onResult), std::move(onError));
}

// The other calls all act with the ticket of the last login.
#define OFFBOARD_EMBEDDED_CALL(Name, Request, Result)                                                          \
  void EmbeddedBackend::Name(const Request& request, ResultCallback<Result> onResult, ErrorCallback onError) { \
    Schedule<Result>(                                                                                          \
        #Name,                                                                                                 \
        [request](Core& core) {                                                                                \
          return core.WithSession<Result>(                                                                     \
              #Name, [&](const std::string& ticket) { return core.rules->Name(ticket, request); });            \
        },                                                                                                     \
        std::move(onResult), std::move(onError));                                                              \
  }

// Each line defines one public method, whose name also serves as the rules method and the
// operation name in errors. The request is copied into the job, which outlives the caller's
// reference; the inner lambda may capture by reference because WithSession runs it before
// returning, possibly twice.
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
OFFBOARD_EMBEDDED_CALL(ClaimAdvertEnergy, ClaimAdvertEnergyRequest, ClaimAdvertEnergyResult)
OFFBOARD_EMBEDDED_CALL(ClaimTerminalDrop, ClaimTerminalDropRequest, ClaimTerminalDropResult)
OFFBOARD_EMBEDDED_CALL(ClaimCoffeeShopCoins, ClaimCoffeeShopCoinsRequest, ModifyUserVirtualCurrencyResult)
OFFBOARD_EMBEDDED_CALL(RedeemCoupon, RedeemCouponRequest, RedeemCouponResult)
OFFBOARD_EMBEDDED_CALL(GetStoreItems, GetStoreItemsRequest, GetStoreItemsResult)
OFFBOARD_EMBEDDED_CALL(UpdatePlayerStatistics, UpdatePlayerStatisticsRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(GetLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest, GetLeaderboardAroundPlayerResult)
OFFBOARD_EMBEDDED_CALL(GetFriendLeaderboardAroundPlayer, GetLeaderboardAroundPlayerRequest,
                       GetLeaderboardAroundPlayerResult)
OFFBOARD_EMBEDDED_CALL(AddFriend, AddFriendRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(RemoveFriend, RemoveFriendRequest, EmptyResult)
OFFBOARD_EMBEDDED_CALL(CreditPurchase, CreditPurchaseRequest, CreditPurchaseResult)
OFFBOARD_EMBEDDED_CALL(SubmitLevelResult, SubmitLevelResultRequest, SubmitLevelResultResult)

#undef OFFBOARD_EMBEDDED_CALL
