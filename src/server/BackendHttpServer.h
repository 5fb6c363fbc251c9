// BackendHttpServer: the backend's calls over HTTP/1.1 with JSON bodies.
//
// Each call is POST /v1/<Call> (the names of IBackendCalls) with the
// request as the body; the answer is the result with 200, or
// {"code": N, "error": "..."} with the backend's code and a 4xx/5xx status
// (HttpStatusFor). The session ticket travels as "Authorization: Bearer
// <ticket>"; the player is only ever the ticket's. A body that cannot be
// decoded, is over the size limit or nests too deep, an unknown endpoint
// and a failing handler all answer a JSON error the same way and change
// nothing. GET /healthz answers whether the database is reachable, GET
// /metrics the counters in the Prometheus text format. Every request
// writes one JSON line to standard error (endpoint, status, code,
// milliseconds), never a ticket or a body.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "backend/IBackendCalls.h"

class BackendRules;
#include "signals/values/BackendError.h"

struct HttpServerSettings {
  int threads = 8;
  size_t maxBodyBytes = 64 * 1024;
  bool logRequests = true;
};

// The HTTP status of a backend error code.
int HttpStatusFor(BackendErrorCode code);

class BackendHttpServer final {
 public:
  // `healthCheck` returns an empty string when the database answers, else why it does not.
  BackendHttpServer(IBackendCalls& calls, std::function<std::string()> healthCheck, HttpServerSettings settings);
  ~BackendHttpServer();
  BackendHttpServer(const BackendHttpServer&) = delete;
  BackendHttpServer& operator=(const BackendHttpServer&) = delete;

  // Serves POST /v1/operator (OperatorCalls) to requests that carry `key`
  // as their bearer ticket. Without it the endpoint does not exist.
  void EnableOperatorCalls(BackendRules& rules, std::string key);

  // Binds the address (port 0: any free port); returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; the requests in flight are answered before it returns.
  void Serve();
  // From any thread (a signal watcher): stop accepting and let Serve return.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
