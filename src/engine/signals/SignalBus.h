// SignalBus: the engine's typed publish/subscribe facility, type-erased.
//
// Promises:
// - A signal type must be declared before it is fired, subscribed or
//   unsubscribed; anything else raises SignalBusError.
// - Delivery is synchronous and in subscription order: handlers are called in
//   the order of their Subscribe and Connect calls, whichever form was used.
//   Each Fire delivers to a snapshot of the handler list: a handler
//   unsubscribed or disconnected during the delivery (by itself or by an
//   earlier handler) is not called again, the others keep their order; a
//   handler subscribed during the delivery is not called for it. Nested fires
//   are delivered at once.
// - A handler is identified by a HandlerId (receiver plus operation), so an
//   unsubscribe with a recreated id finds the subscription; one id is
//   subscribed at most once per signal type.
// - Connect subscribes like Subscribe and returns a ScopedConnection that
//   ends exactly that subscription (never a later one with the same id); the
//   form without an id gives the handler an id of its own. A connection may
//   outlive the bus.
// - Firing a non-optional type without handlers logs one warning per fire.
// - Exceptions from handlers propagate to the sender; later handlers of that
//   delivery are not called.
// - Fired() tells an observer (tools, automation) of every fire by the
//   signal's declared name, before its handlers and with or without any.
// Single-threaded by design: no locks.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/util/Event.h"
#include "engine/util/ScopedConnection.h"

namespace engine {

class SignalBusError final : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Identity of a handler: the receiving object, the operation's type and the
// operation's bytes (a member-function pointer, or a caller-chosen tag).
struct HandlerId {
  const void* receiver = nullptr;
  std::type_index operationType = typeid(void);
  std::array<unsigned char, 32> operation{};

  bool operator==(const HandlerId& other) const {
    return receiver == other.receiver && operationType == other.operationType && operation == other.operation;
  }

  template <class Receiver, class MemberPointer>
  static HandlerId ForMember(const Receiver* receiver, MemberPointer method) {
    static_assert(sizeof(MemberPointer) <= sizeof(std::array<unsigned char, 32>));
    HandlerId id;
    id.receiver = receiver;
    id.operationType = typeid(MemberPointer);
    std::memcpy(id.operation.data(), &method, sizeof(MemberPointer));
    return id;
  }

  static HandlerId ForTag(const void* receiver, int tag) {
    HandlerId id;
    id.receiver = receiver;
    id.operationType = typeid(int);
    std::memcpy(id.operation.data(), &tag, sizeof(tag));
    return id;
  }

  // The id a bus gives a connected handler that has none.
  static HandlerId ForConnection(const void* bus, std::uint64_t serial) {
    HandlerId id;
    id.receiver = bus;
    id.operationType = typeid(ScopedConnection);
    std::memcpy(id.operation.data(), &serial, sizeof(serial));
    return id;
  }
};

class SignalBus final {
 public:
  using ErasedHandler = std::function<void(const void* signal)>;

  SignalBus() = default;
  // Connections refer to this bus.
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  void Declare(std::type_index type, std::string name, bool subscriberOptional);
  bool IsDeclared(std::type_index type) const;
  // The declared types in declaration order.
  std::vector<std::string> DeclaredNames() const;
  bool IsSubscriberOptional(std::type_index type) const;

  void Fire(std::type_index type, const void* signal);
  void Subscribe(std::type_index type, const HandlerId& id, ErasedHandler handler);
  void Unsubscribe(std::type_index type, const HandlerId& id);
  // Returns whether a subscription was removed.
  bool TryUnsubscribe(std::type_index type, const HandlerId& id);
  [[nodiscard]] ScopedConnection Connect(std::type_index type, const HandlerId& id, ErasedHandler handler);
  [[nodiscard]] ScopedConnection Connect(std::type_index type, ErasedHandler handler);

  size_t HandlerCount(std::type_index type) const;
  bool IsSubscribed(std::type_index type, const HandlerId& id) const;

  // Every fire, by the declared name; observers are not subscribers.
  Event<const std::string&>::Sink Fired() { return fired_; }

 private:
  struct Handler {
    HandlerId id;
    ErasedHandler call;
    std::uint64_t serial = 0;  // tells this subscription from a later one with the same id
    bool subscribed = true;
  };
  struct Declaration {
    std::string name;
    bool subscriberOptional = false;
    std::vector<std::shared_ptr<Handler>> handlers;
  };

  Declaration& Require(std::type_index type, const char* operation);
  const Declaration* Find(std::type_index type) const;
  // Returns the subscription's serial.
  std::uint64_t Add(std::type_index type, const HandlerId& id, ErasedHandler handler);
  ScopedConnection ConnectionTo(std::type_index type, std::uint64_t serial);
  void End(std::type_index type, std::uint64_t serial);

  std::unordered_map<std::type_index, Declaration> declarations_;
  std::vector<std::type_index> order_;
  std::uint64_t nextSerial_ = 1;
  Event<const std::string&> fired_;
  // Expires with the bus, so a connection that outlives it does nothing.
  std::shared_ptr<SignalBus*> lifetime_ = std::make_shared<SignalBus*>(this);
};

}  // namespace engine
