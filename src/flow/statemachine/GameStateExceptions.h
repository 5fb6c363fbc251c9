#pragma once

#include <stdexcept>
#include <string>

// A GotoState for a state type that was never registered.
class NotRegisteredException final : public std::runtime_error {
 public:
  NotRegisteredException() : std::runtime_error("") {}
};

// A GotoState without a connection from the active state.
class NoTransitionDefinedException final : public std::runtime_error {
 public:
  NoTransitionDefinedException(const std::string& from, const std::string& to)
      : std::runtime_error("No connection from " + from + " -> " + to + " defined. Please call ConnectStateFirst") {}
};
