// ScopedConnection: owns one subscription, to an Event or to the signal bus,
// and ends it when it is destroyed, reassigned or disconnected. An object
// that keeps its connections as members therefore cannot be called after it
// is gone, and needs no unsubscribe code of its own.
//
// Promises:
// - Movable, not copyable: a subscription has exactly one owner; a
//   moved-from connection owns nothing and ending it does nothing.
// - Ending is idempotent, safe after the event or bus is gone, and safe from
//   inside the handler being delivered (see Event.h and SignalBus.h for what
//   a delivery in progress does then).
#pragma once

#include <functional>
#include <utility>

namespace engine {

class ScopedConnection final {
 public:
  ScopedConnection() = default;
  // For events and buses: `end` ends the subscription.
  explicit ScopedConnection(std::function<void()> end) : end_(std::move(end)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() {
    // Cleared before the call: the handler that ends may be the one running.
    if (auto end = std::exchange(end_, nullptr)) end();
  }
  // Whether this object still owns a subscription to end.
  bool Connected() const { return static_cast<bool>(end_); }

 private:
  std::function<void()> end_;
};

}  // namespace engine
