/*
 * Queues each call on the worker, which runs it against the shared Core and posts the outcome to
 * the frame loop. Login stores the ticket and the request to log in with again; the other calls go
 * through WithSession, which uses both. The connection, ticket and lastLogin are touched only from
 * queued work on the one worker thread, so they need no lock.
 */
#include "backend/remote/HttpBackendClient.h"

#include <optional>

#include "backend/BackendAnswer.h"
#include "backend/BackendWorker.h"
#include "backend/remote/BackendHttpConnection.h"

// Everything the worker uses; the posted answers hold it weakly, so an
// answer that arrives after the client is gone does nothing.
struct HttpBackendClient::Core {
  explicit Core(const HttpBackendSettings& settings) : connection(settings.url, settings.timeout) {}

  BackendHttpConnection connection;
  std::string ticket;                                 // of the last successful login
  std::optional<LoginWithCustomIdRequest> lastLogin;  // what an expired session logs in with again

  // Runs call with the current ticket; on SessionExpired it logs in again, stores the new ticket
  // and runs call once more. The second outcome is returned as it is, so a session that expires
  // again cannot loop.
  template <class R, class Call>
  BackendOutcome<R> WithSession(const char* operation, Call call) {
    BackendOutcome<R> outcome = call(ticket);
    // Without an earlier successful login there is nothing to log in with, so the expiry goes to
    // the caller.
    if (outcome.Ok() || outcome.Error.Code() != BackendErrorCode::SessionExpired || !lastLogin) return outcome;
    auto login = connection.LoginWithCustomId(*lastLogin);
    if (!login.Ok()) {
      return BackendOutcome<R>::Failure(BackendError::Make(
          login.Error.Code(), "the session expired and logging in again failed: " + login.Error.ErrorMessage,
          operation));
    }
    ticket = login.Value->SessionTicket;
    return call(ticket);
  }
};

HttpBackendClient::HttpBackendClient(engine::FrameLoop& loop, HttpBackendSettings settings)
    : loop_(loop),
      offline_(settings.offline),
      core_(std::make_shared<Core>(settings)),
      worker_(std::make_unique<BackendWorker>()) {}

HttpBackendClient::~HttpBackendClient() = default;

void HttpBackendClient::SetOffline(bool offline) { offline_ = offline; }

void HttpBackendClient::WaitUntilIdle() { worker_->WaitUntilIdle(); }

template <class R, class Call>
void HttpBackendClient::Schedule(const char* operation, Call call, ResultCallback<R> onResult, ErrorCallback onError) {
  // core can be a raw pointer because worker_ is destroyed before core_; weak goes on to the
  // posted answer, which may outlive the client. offline is copied now, so a later SetOffline
  // leaves queued calls alone.
  worker_->Enqueue([core = core_.get(), weak = std::weak_ptr<Core>(core_), loop = &loop_, operation, offline = offline_,
                    call = std::move(call), onResult = std::move(onResult), onError = std::move(onError)]() mutable {
    BackendOutcome<R> outcome = offline ? BackendAnswer::Offline<R>(operation) : call(*core);
    BackendAnswer::Post<R>(*loop, std::move(weak), std::move(outcome), std::move(onResult), std::move(onError),
                           operation);
  });
}

void HttpBackendClient::LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onResult,
                                          ErrorCallback onError) {
  Schedule<LoginResult>(
      "LoginWithCustomId",
      [request](Core& core) {
        auto outcome = core.connection.LoginWithCustomId(request);
        if (outcome.Ok()) {
          core.ticket = outcome.Value->SessionTicket;
          // The second field is false whatever the caller's request held, so a repeated login does
          // not carry that value over.
          core.lastLogin = LoginWithCustomIdRequest{request.CustomId, false};
        }
        return outcome;
      },
      std::move(onResult), std::move(onError));
}

// The request is copied into the queued lambda, since the caller's may be gone when it runs; the
// inner lambda can capture by reference because WithSession calls it before returning.
#define OFFBOARD_HTTP_CALL(Name, Request, Result)                                                                \
  void HttpBackendClient::Name(const Request& request, ResultCallback<Result> onResult, ErrorCallback onError) { \
    Schedule<Result>(                                                                                            \
        #Name,                                                                                                   \
        [request](Core& core) {                                                                                  \
          return core.WithSession<Result>(                                                                       \
              #Name, [&](const std::string& ticket) { return core.connection.Name(ticket, request); });          \
        },                                                                                                       \
        std::move(onResult), std::move(onError));                                                                \
  }
OFFBOARD_TICKET_CALLS(OFFBOARD_HTTP_CALL)
#undef OFFBOARD_HTTP_CALL
