#pragma once

#include <functional>
#include <optional>
#include <string>

class IAuthenticationService {
 public:
  virtual ~IAuthenticationService() = default;
  // The ticket of the last successful login, or none.
  virtual const std::optional<std::string>& SessionTicket() const = 0;
  // Logs in with the device's identifier, creating the account if missing.
  virtual void Authenticate(std::function<void(bool)> callback) = 0;
  virtual bool IsAuthenticated() const = 0;
};
