/*
 * Logs the player in with the device identifier, keeps the session ticket and announces the login
 * to the other services.
 */
#include "services/AuthenticationService.h"

#include "engine/log/Log.h"
#include "signals/BackendSignals.h"
#include "signals/UISignals.h"

AuthenticationService::AuthenticationService(ISignalBus& signalBus, IBackendClient& backend, std::string deviceId)
    : signalBus_(signalBus), backend_(backend), deviceId_(std::move(deviceId)) {}

void AuthenticationService::Authenticate(std::function<void(bool)> callback) {
  backend_.LoginWithCustomId(
      LoginWithCustomIdRequest{deviceId_, true},
      [this, callback](const LoginResult& result) {
        // Stored before the signal and the callback, so whoever reacts to them already finds
        // IsAuthenticated true. A failed login leaves an earlier ticket in place.
        sessionTicket_ = result.SessionTicket;
        signalBus_.Fire(BackendSignals::PlayerAuthenticated(result.SessionTicket));
        if (callback) callback(true);
      },
      [this, callback](const BackendError& error) {
        if (callback) {
          callback(false);
          return;
        }
        signalBus_.Fire(UISignals::ShowNoConnectionSignal(ConnectionErrorType::AUTHENTICATION, error));
        engine::Log::Error(error.ErrorReport);
      });
}
