// HttpBackendClient: the game's backend client for a server
// (offboard-server) at a URL. Like the embedded backend, calls run on one
// worker thread in the order made (BackendWorker), so a slow or silent
// server never holds up a frame, and each answer is posted to the frame
// loop. A server that cannot be reached or does not answer in time gives
// the ServiceUnavailable error, so the no-connection pop-up and its retry
// work as with the offline setting.
//
// It keeps the session as the embedded backend does: a call refused
// because the session expired logs in again once with the last login's
// custom id and is repeated; the server alone decides whether a ticket
// holds.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "backend/IBackendCalls.h"
#include "backend/IBackendClient.h"
#include "engine/frame/FrameLoop.h"

class BackendWorker;

struct HttpBackendSettings {
  std::string url;  // such as "http://127.0.0.1:8780"
  std::chrono::milliseconds timeout{5000};
  bool offline = false;  // every call fails with ServiceUnavailable
};

class HttpBackendClient final : public IBackendClient {
 public:
  HttpBackendClient(engine::FrameLoop& loop, HttpBackendSettings settings);
  // Finishes the calls already made (their answers are dropped).
  ~HttpBackendClient() override;
  HttpBackendClient(const HttpBackendClient&) = delete;
  HttpBackendClient& operator=(const HttpBackendClient&) = delete;

  void SetOffline(bool offline);  // for the calls made from now on
  // Blocks until every call made so far has been answered and posted (tests).
  void WaitUntilIdle();

  void LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onResult,
                         ErrorCallback onError) override;
#define OFFBOARD_DECLARE_CALL(Name, Request, Result) \
  void Name(const Request& request, ResultCallback<Result> onResult, ErrorCallback onError) override;
  OFFBOARD_TICKET_CALLS(OFFBOARD_DECLARE_CALL)
#undef OFFBOARD_DECLARE_CALL

 private:
  struct Core;
  template <class R, class Call>
  void Schedule(const char* operation, Call call, ResultCallback<R> onResult, ErrorCallback onError);

  engine::FrameLoop& loop_;
  bool offline_ = false;
  std::shared_ptr<Core> core_;
  std::unique_ptr<BackendWorker> worker_;  // after core_: joined before the core goes
};
