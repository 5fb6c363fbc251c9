/*
 * Turns each typed call into a JSON POST under /v1/ and its answer into a BackendOutcome. The
 * public calls are thin wrappers over the Call template, which encodes the request, sends it
 * through Post and decodes the reply. Status 0 from Post marks a failed exchange and steers both
 * the resend and the error mapping; other statuses go on to the JSON decoding.
 */
#include "backend/remote/BackendHttpConnection.h"

#include <httplib.h>

#include "backend/BackendCrypto.h"
#include "backend/wire/BackendJson.h"

namespace {

// True for request types with an IdempotencyKey member, so Call picks at compile time which
// requests may be sent twice.
template <class Request>
concept CarriesIdempotencyKey = requires(Request request) {
  request.IdempotencyKey;
};

}  // namespace

BackendHttpConnection::BackendHttpConnection(std::string baseUrl, std::chrono::milliseconds timeout)
    : baseUrl_(std::move(baseUrl)), client_(std::make_unique<httplib::Client>(baseUrl_)) {
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);  // a request's header and body leave at once, not 40 ms apart
  client_->set_connection_timeout(timeout);
  client_->set_read_timeout(timeout);
  client_->set_write_timeout(timeout);
}

BackendHttpConnection::~BackendHttpConnection() = default;

BackendHttpConnection::RawAnswer BackendHttpConnection::Post(const std::string& path, const std::string& body,
                                                             const std::string& ticket) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
  auto result = client_->Post(path, headers, body, "application/json");
  // Status 0 cannot clash with a real HTTP status, so the body is free to carry the transport
  // error's text.
  if (!result) return RawAnswer{0, httplib::to_string(result.error())};
  return RawAnswer{result->status, result->body};
}

BackendHttpConnection::RawAnswer BackendHttpConnection::Get(const std::string& path) {
  auto result = client_->Get(path);
  if (!result) return RawAnswer{0, httplib::to_string(result.error())};
  return RawAnswer{result->status, result->body};
}

template <class Result, class Request>
BackendOutcome<Result> BackendHttpConnection::Call(const char* name, const std::string& ticket, Request request) {
  int attempts = 1;
  if constexpr (CarriesIdempotencyKey<Request>) {
    // The request is Call's own copy, so the caller's stays unchanged. The key is set before
    // encoding, so both attempts send the same body.
    if (!request.IdempotencyKey) request.IdempotencyKey = BackendCrypto::RandomHex(16);
    attempts = 2;
  }
  std::string body;
  try {
    // dump throws type_error on invalid UTF-8, and this happens before anything is sent.
    body = BackendJson::Encode(request).dump();
  } catch (const nlohmann::json::type_error&) {
    return BackendOutcome<Result>::Failure(BackendError::Make(
        BackendErrorCode::InvalidRequest, "the request holds text that is not UTF-8 and cannot be sent", name));
  }
  RawAnswer answer;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    answer = Post(std::string("/v1/") + name, body, ticket);
    // Only a transport failure is tried again; an HTTP 500, say, is an answer and ends the loop.
    if (answer.status != 0) break;
  }
  if (answer.status == 0) {
    return BackendOutcome<Result>::Failure(
        BackendError::Make(BackendErrorCode::ServiceUnavailable,
                           "the backend at " + baseUrl_ + " cannot be reached: " + answer.body, name));
  }
  try {
    const auto json = BackendJson::Parse(answer.body);
    // Only 200 counts as success; a 204, for example, is decoded as an error.
    if (answer.status == 200) return BackendOutcome<Result>::Success(BackendJson::Decode<Result>(json));
    return BackendOutcome<Result>::Failure(BackendJson::DecodeError(json, name));
  } catch (const WireError& error) {
    return BackendOutcome<Result>::Failure(BackendError::Make(BackendErrorCode::ServiceUnavailable,
                                                              "the backend at " + baseUrl_ +
                                                                  " gave an answer that cannot be read (HTTP " +
                                                                  std::to_string(answer.status) + "): " + error.what(),
                                                              name));
  }
}

// Login has no ticket yet; the empty string makes Post leave out the Authorization header.
BackendOutcome<LoginResult> BackendHttpConnection::LoginWithCustomId(const LoginWithCustomIdRequest& request) {
  return Call<LoginResult>("LoginWithCustomId", "", request);
}

#define OFFBOARD_DEFINE_CALL(Name, Request, Result)                                                       \
  BackendOutcome<Result> BackendHttpConnection::Name(const std::string& ticket, const Request& request) { \
    return Call<Result>(#Name, ticket, request);                                                          \
  }
OFFBOARD_TICKET_CALLS(OFFBOARD_DEFINE_CALL)
#undef OFFBOARD_DEFINE_CALL
