/*
 * Serves the backend's calls through an httplib server held in Impl. The constructor installs
 * every handler but the operator one; after that Bind opens the socket and Serve runs the
 * listening loop until Stop. A POST is matched to a handler by its exact path, decoded, passed to
 * the backend together with its ticket, and encoded as a result or an error. Along the way the
 * thread's trace collects the start time and backend code, which the logger turns into metrics and
 * a log line.
 */
#include "server/BackendHttpServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "backend/BackendCrypto.h"
#include "backend/wire/BackendJson.h"
#include "server/OperatorCalls.h"
#include "server/ServerMetrics.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the request thread learns while routing, for the log line and the
// metrics written once the answer is out (httplib serves a request on one thread).
struct RequestTrace {
  Clock::time_point start{};
  bool started = false;
  // Stays 0 when no backend error was answered.
  int backendCode = 0;
};
// One per thread, so requests served at the same time do not overwrite each other's values and no
// lock is needed.
thread_local RequestTrace trace;

// Returns what follows "Bearer ", or an empty string when the header is absent, has another scheme
// or carries nothing after the prefix. "Bearer abc" gives "abc". The prefix is compared with its
// exact case.
std::string TicketOf(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view Bearer = "Bearer ";
  if (header.size() <= Bearer.size() || header.compare(0, Bearer.size(), Bearer) != 0) return "";
  return header.substr(Bearer.size());
}

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
  // default handler would throw while the answer is being written.
  response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// Records the code for the logger and derives the status from it. A caller that wants another
// status must set response.status after this call, as the 404 and 500 answers below do.
void AnswerError(httplib::Response& response, BackendErrorCode code, const std::string& message) {
  trace.backendCode = static_cast<int>(code);
  Answer(response, HttpStatusFor(code), BackendJson::EncodeError(BackendError::Make(code, message)));
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r writes into the local struct, whereas gmtime shares one buffer between the request
  // threads.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

int HttpStatusFor(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::None:
      return 200;
    case BackendErrorCode::NotAuthenticated:
    case BackendErrorCode::SessionExpired:
      return 401;
    case BackendErrorCode::RequestTooLarge:
      return 413;
    case BackendErrorCode::AccountNotFound:
    case BackendErrorCode::CatalogVersionNotFound:
    case BackendErrorCode::ItemNotFound:
    case BackendErrorCode::StoreNotFound:
    case BackendErrorCode::PlayerNotFound:
    case BackendErrorCode::CouponNotFound:
    case BackendErrorCode::NotAFriend:
      return 404;
    case BackendErrorCode::InsufficientFunds:
    case BackendErrorCode::CouponAlreadyRedeemed:
    case BackendErrorCode::DisplayNameTaken:
    case BackendErrorCode::FriendAlreadyAdded:
    case BackendErrorCode::ReceiptAlreadyCredited:
    case BackendErrorCode::LimitReached:
    case BackendErrorCode::AdvertLimitReached:
    case BackendErrorCode::NoRemainingUses:
      return 409;
    case BackendErrorCode::ServiceUnavailable:
    case BackendErrorCode::StorageFailure:
      return 503;
    // InvalidRequest lands here, as does any code without a case above, so a newly added code
    // answers 400 until it is given its own.
    default:
      return 400;
  }
}

struct BackendHttpServer::Impl {
  IBackendCalls& calls;
  std::function<std::string()> healthCheck;
  HttpServerSettings settings;
  httplib::Server server;
  ServerMetrics metrics;
  std::set<std::string> endpoints;  // metrics name these; anything else is "unknown"
  std::mutex logMutex;
  socket_t listeningSocket = INVALID_SOCKET;
  std::atomic<bool> serving{false}, served{false}, stopRequested{false};

  Impl(IBackendCalls& calls, std::function<std::string()> healthCheck, HttpServerSettings settings)
      : calls(calls), healthCheck(std::move(healthCheck)), settings(settings) {}

  // Registers one typed call: "LoginWithCustomId" becomes the path "/v1/LoginWithCustomId". The
  // stored handler decodes the body into Request, runs the call with the ticket and encodes either
  // the result or the error. Checking the ticket is left to the call itself.
  template <class Request, class Result, class Call>
  void Route(const std::string& name, Call call) {
    const std::string path = "/v1/" + name;
    // Request threads read this set and calls_ without a lock, so both must be complete before
    // Serve starts.
    endpoints.insert(path);
    calls_[path] = [this, call](const httplib::Request& httpRequest, httplib::Response& response) {
      Request request;
      try {
        // Only decoding is inside the try. An exception from the call itself goes on to the
        // server's exception handler and is answered with 500, not as a bad request.
        request = BackendJson::Decode<Request>(BackendJson::Parse(httpRequest.body));
      } catch (const WireError& error) {
        AnswerError(response, BackendErrorCode::InvalidRequest, error.what());
        return;
      }
      const BackendOutcome<Result> outcome = call(TicketOf(httpRequest), request);
      if (outcome.Ok()) {
        Answer(response, 200, BackendJson::Encode(*outcome.Value));
      } else {
        // The outcome already holds a full error, so it is encoded as it is and the code is noted
        // here by hand, which AnswerError would otherwise do.
        trace.backendCode = outcome.Error.ErrorCode;
        Answer(response, HttpStatusFor(outcome.Error.Code()), BackendJson::EncodeError(outcome.Error));
      }
    };
  }

  // httplib tries every route's regular expression in turn; the calls are
  // one route, found by their exact path.
  std::unordered_map<std::string, httplib::Server::Handler> calls_;
  void RouteCalls() {
    server.Post(R"(/v1/[A-Za-z]+)", [this](const httplib::Request& request, httplib::Response& response) {
      auto call = calls_.find(request.path);
      if (call == calls_.end()) {
        AnswerError(response, BackendErrorCode::InvalidRequest, "there is no endpoint POST " + request.path);
        // InvalidRequest maps to 400, so the status is corrected after AnswerError has set it.
        response.status = 404;
        return;
      }
      call->second(request, response);
    });
  }

  void Install() {
    // The library calls this when it starts listening and takes ownership of the returned pool.
    // The thread count is copied into the closure.
    server.new_task_queue = [threads = settings.threads] {
      return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    server.set_payload_max_length(settings.maxBodyBytes);
    server.set_keep_alive_max_count(10000);
    server.set_keep_alive_timeout(2);  // an idle client gives its thread back soon; a stop waits no longer
    server.set_tcp_nodelay(true);
    // The library listens with a backlog of 5, too few for a crowd of
    // clients connecting at once: the socket is kept to listen again with
    // the system's limit once bound.
    server.set_socket_options([this](socket_t sock) {
      httplib::default_socket_options(sock);
      listeningSocket = sock;
    });

    // Login is routed by hand because its backend call takes no ticket; the lambda drops whatever
    // the request carried.
    Route<LoginWithCustomIdRequest, LoginResult>("LoginWithCustomId",
                                                 [this](const std::string&, const LoginWithCustomIdRequest& request) {
                                                   return calls.LoginWithCustomId(request);
                                                 });
// Expanded once for each entry of OFFBOARD_TICKET_CALLS. Name serves as both the path and the
// method called, so renaming a backend call also renames its endpoint.
#define OFFBOARD_ROUTE(Name, Request, Result) \
  Route<Request, Result>(                     \
      #Name, [this](const std::string& ticket, const Request& request) { return calls.Name(ticket, request); });
    OFFBOARD_TICKET_CALLS(OFFBOARD_ROUTE)
#undef OFFBOARD_ROUTE
    RouteCalls();

    endpoints.insert("/healthz");
    server.Get("/healthz", [this](const httplib::Request&, httplib::Response& response) {
      // Runs on a request thread for each GET, so the check must allow being called from several
      // threads at once.
      const std::string problem = healthCheck();
      if (problem.empty()) {
        Answer(response, 200, {{"status", "ok"}});
      } else {
        AnswerError(response, BackendErrorCode::ServiceUnavailable, "the database cannot be reached: " + problem);
      }
    });
    endpoints.insert("/metrics");
    server.Get("/metrics", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(metrics.Text(), "text/plain; version=0.0.4");
    });

    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
      // Starts the clock and clears the code before routing. Unhandled lets the request go on to
      // its route.
      trace = RequestTrace{Clock::now(), true, 0};
      return httplib::Server::HandlerResponse::Unhandled;
    });
    // Answers httplib makes itself (no such endpoint, a body over the limit) get a JSON body too.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
          // httplib also comes here for error statuses set by the routes. Those already have a
          // JSON body, which must not be replaced.
          if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
          if (response.status == 413) {
            AnswerError(response, BackendErrorCode::RequestTooLarge,
                        "the body is larger than " + std::to_string(settings.maxBodyBytes) + " bytes");
          } else if (response.status == 404) {
            AnswerError(response, BackendErrorCode::InvalidRequest,
                        "there is no endpoint " + request.method + " " + request.path);
            response.status = 404;
          } else {
            // AnswerError sets 400, so the status chosen by the library is saved and put back.
            const int status = response.status;
            AnswerError(response, BackendErrorCode::InvalidRequest, "the request cannot be read");
            response.status = status;
          }
          return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
      std::string what = "unknown error";
      try {
        if (error) std::rethrow_exception(error);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      AnswerError(response, BackendErrorCode::StorageFailure, "the server failed: " + what);
      // StorageFailure keeps the request counted as a storage failure in the metrics, while the
      // status becomes 500 instead of the 503 that code maps to.
      response.status = 500;
    });
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
      // An answer made before the pre-routing handler ran has no start time and is recorded as 0
      // ms.
      const double ms =
          trace.started ? std::chrono::duration<double, std::milli>(Clock::now() - trace.start).count() : 0.0;
      // Unlisted paths share one name; otherwise each mistyped path would add its own entry to the
      // metrics.
      const std::string endpoint = endpoints.contains(request.path) ? request.path : "unknown";
      const bool storageFailure = trace.backendCode == static_cast<int>(BackendErrorCode::StorageFailure) ||
                                  trace.backendCode == static_cast<int>(BackendErrorCode::ServiceUnavailable);
      metrics.Record(endpoint, response.status, ms, storageFailure);
      if (settings.logRequests) {
        // Milliseconds are rounded to three decimals: 1.23456 becomes 1234.56, then 1235, then
        // 1.235.
        const nlohmann::json line{{"time", UtcNow()},          {"method", request.method},
                                  {"endpoint", endpoint},      {"status", response.status},
                                  {"code", trace.backendCode}, {"ms", std::round(ms * 1000) / 1000}};
        const std::string text = line.dump() + "\n";
        // The text is built before the lock is taken, so the lock covers just the write and keeps
        // lines from different threads from mixing.
        std::lock_guard lock(logMutex);
        std::cerr << text << std::flush;
      }
      // The thread goes on to serve other requests. Without the reset, an answer that skips the
      // pre-routing handler would be logged with this request's time and code.
      trace = RequestTrace{};
    });
  }
};

BackendHttpServer::BackendHttpServer(IBackendCalls& calls, std::function<std::string()> healthCheck,
                                     HttpServerSettings settings)
    : impl_(std::make_unique<Impl>(calls, std::move(healthCheck), settings)) {
  impl_->Install();
}

// Stop does not wait for Serve to return, so a thread running Serve must be joined before the
// server is destroyed.
BackendHttpServer::~BackendHttpServer() { Stop(); }

// Must be called before Serve, since it changes the tables that request threads read without a
// lock. The handler keeps a reference to rules, which must outlive the server, and its own copy of
// the key.
void BackendHttpServer::EnableOperatorCalls(BackendRules& rules, std::string key) {
  impl_->endpoints.insert("/v1/operator");
  impl_->calls_["/v1/operator"] = [&rules, key = std::move(key)](const httplib::Request& request,
                                                                 httplib::Response& response) {
    // The key is checked before the body is parsed, so a request without it gets 401 whatever it
    // sends.
    if (!BackendCrypto::ConstantTimeEquals(TicketOf(request), key)) {
      AnswerError(response, BackendErrorCode::NotAuthenticated, "the operator key is not valid");
      return;
    }
    nlohmann::json body;
    try {
      body = BackendJson::Parse(request.body);
    } catch (const WireError& error) {
      AnswerError(response, BackendErrorCode::InvalidRequest, error.what());
      return;
    }
    const auto outcome = OperatorCalls::Run(rules, body);
    if (outcome.Ok()) {
      Answer(response, 200, *outcome.Value);
    } else {
      trace.backendCode = outcome.Error.ErrorCode;
      Answer(response, HttpStatusFor(outcome.Error.Code()), BackendJson::EncodeError(outcome.Error));
    }
  };
}

int BackendHttpServer::Bind(const std::string& host, int port) {
  const int bound = port == 0                                ? impl_->server.bind_to_any_port(host)
                    : impl_->server.bind_to_port(host, port) ? port
                                                             : -1;
  // A second listen on a socket that is already listening changes its backlog. It needs the handle
  // that the socket options callback stored during the bind.
  if (bound > 0 && impl_->listeningSocket != INVALID_SOCKET) ::listen(impl_->listeningSocket, SOMAXCONN);
  return bound;
}

// httplib's stop does nothing before the listening loop runs, so a stop
// that comes first is kept and Serve returns at once, and one that comes
// while Serve is starting waits for the loop to run.
void BackendHttpServer::Serve() {
  impl_->serving = true;
  // Serve sets serving and then reads stopRequested, while Stop sets stopRequested and then reads
  // serving. Whichever way the two threads interleave, at least one sees the other's flag: either
  // the loop is skipped here or Stop waits for it. Swapping either pair would let a stop get lost.
  if (!impl_->stopRequested) impl_->server.listen_after_bind();
  impl_->served = true;
}

void BackendHttpServer::Stop() {
  impl_->stopRequested = true;
  // The served flag ends the wait when Serve returned without its loop being seen to run;
  // is_running alone would then never become true.
  if (impl_->serving) {
    while (!impl_->server.is_running() && !impl_->served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  impl_->server.stop();
}
