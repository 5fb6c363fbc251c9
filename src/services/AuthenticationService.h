// AuthenticationService: the login with the device's identifier.
#pragma once

#include "backend/IBackendClient.h"
#include "services/IAuthenticationService.h"
#include "signals/ISignalBus.h"

class AuthenticationService final : public IAuthenticationService {
 public:
  AuthenticationService(ISignalBus& signalBus, IBackendClient& backend, std::string deviceId);

  const std::optional<std::string>& SessionTicket() const override { return sessionTicket_; }
  // With a callback, a failure is reported only to it (no pop-up, no log).
  void Authenticate(std::function<void(bool)> callback) override;
  bool IsAuthenticated() const override { return sessionTicket_.has_value(); }

 private:
  ISignalBus& signalBus_;
  IBackendClient& backend_;
  std::string deviceId_;
  std::optional<std::string> sessionTicket_;
};
