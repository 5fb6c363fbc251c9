// BackendHttpConnection: the backend's calls answered by a server over
// HTTP (BackendHttpServer's protocol), with the same results and error
// codes as the rules give where they run. One connection is used from one
// thread at a time; it keeps its socket open between calls.
//
// A server that cannot be reached, does not answer within the timeout or
// answers something that is not the protocol gives ServiceUnavailable, the
// code the game's connection-error paths take. A change that may carry an
// idempotency key gets one when it has none, and is sent once more with
// the same key when the first answer was lost, so it is applied once.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "backend/IBackendCalls.h"

namespace httplib {
class Client;
}

class BackendHttpConnection final : public IBackendCalls {
 public:
  // `baseUrl`: scheme, host and port, such as "http://127.0.0.1:8780".
  explicit BackendHttpConnection(std::string baseUrl,
                                 std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  ~BackendHttpConnection() override;
  BackendHttpConnection(const BackendHttpConnection&) = delete;
  BackendHttpConnection& operator=(const BackendHttpConnection&) = delete;

  const std::string& BaseUrl() const { return baseUrl_; }

  // One raw exchange: the HTTP status and body, or status 0 and the
  // transport's reason when there was no answer (tests, operator tools).
  struct RawAnswer {
    int status = 0;
    std::string body;
  };
  RawAnswer Post(const std::string& path, const std::string& body, const std::string& ticket);
  RawAnswer Get(const std::string& path);

  BackendOutcome<LoginResult> LoginWithCustomId(const LoginWithCustomIdRequest& request) override;
#define OFFBOARD_DECLARE_CALL(Name, Request, Result) \
  BackendOutcome<Result> Name(const std::string& ticket, const Request& request) override;
  OFFBOARD_TICKET_CALLS(OFFBOARD_DECLARE_CALL)
#undef OFFBOARD_DECLARE_CALL

 private:
  template <class Result, class Request>
  BackendOutcome<Result> Call(const char* name, const std::string& ticket, Request request);

  std::string baseUrl_;
  std::unique_ptr<httplib::Client> client_;
};
