// BackendAnswer: how a backend client hands a call's outcome, made on its
// worker, back to the frame loop: posted to the main thread, given to the
// result or the error callback there, and dropped unheard when the client
// (its core, watched through `alive`) is gone by then.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "backend/BackendOutcome.h"
#include "backend/IBackendClient.h"
#include "engine/frame/FrameLoop.h"

namespace BackendAnswer {

template <class R>
BackendOutcome<R> Offline(const char* operation) {
  return BackendOutcome<R>::Failure(
      BackendError::Make(BackendErrorCode::ServiceUnavailable, "the backend is offline (offline setting)", operation));
}

template <class R, class Core>
void Post(engine::FrameLoop& loop, std::weak_ptr<Core> alive, BackendOutcome<R> outcome,
          IBackendClient::ResultCallback<R> onResult, IBackendClient::ErrorCallback onError, const char* operation) {
  loop.Post(
      [alive = std::move(alive), outcome = std::move(outcome), onResult = std::move(onResult),
       onError = std::move(onError)] {
        if (alive.expired()) return;
        if (outcome.Ok()) {
          if (onResult) onResult(*outcome.Value);
        } else if (onError) {
          onError(outcome.Error);
        }
      },
      std::string("backend answer to ") + operation);
}

}  // namespace BackendAnswer
