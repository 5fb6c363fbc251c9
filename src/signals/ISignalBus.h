// ISignalBus: the game's typed signal bus. Signals are routed by their exact
// C++ type; delivery is synchronous, in subscription order (Subscribe and
// Connect alike); a handler unsubscribed or disconnected during a delivery,
// by itself or another handler, is not called again and the others keep
// their order (see engine/signals/SignalBus.h for the delivery rules).
//
// A handler is a (receiver, member function) pair, taking the signal or
// nothing:
//   bus.Subscribe<CoreGameSignals::SimulationTick>(this, &GameModel::OnTick);
//   bus.Unsubscribe<CoreGameSignals::SimulationTick>(this, &GameModel::OnTick);
// Code without a member function (tools, tests) names the pair with a tag:
//   bus.Subscribe<S>(owner, tag, [](const S& s) { ... });
// Connect subscribes for as long as the returned connection lives, a lambda
// without a tag or a member function; keep the connection as a member:
//   connection_ = bus.Connect<S>([this](const S& s) { ... });
//   connection_ = bus.Connect<S>(this, &GameModel::OnTick);
#pragma once

#include <functional>
#include <typeindex>

#include "engine/signals/SignalBus.h"
#include "engine/util/ScopedConnection.h"

class ISignalBus {
 public:
  virtual ~ISignalBus() = default;

  template <class S>
  void Fire(const S& signal) {
    FireErased(typeid(S), &signal);
  }

  template <class S, class R>
  void Subscribe(R* receiver, void (R::*method)()) {
    SubscribeErased(typeid(S), engine::HandlerId::ForMember(receiver, method),
                    [receiver, method](const void*) { (receiver->*method)(); });
  }

  template <class S, class R>
  void Subscribe(R* receiver, void (R::*method)(const S&)) {
    SubscribeErased(typeid(S), engine::HandlerId::ForMember(receiver, method),
                    [receiver, method](const void* signal) { (receiver->*method)(*static_cast<const S*>(signal)); });
  }

  template <class S, class R>
  void Unsubscribe(R* receiver, void (R::*method)(const S&)) {
    UnsubscribeErased(typeid(S), engine::HandlerId::ForMember(receiver, method));
  }

  template <class S, class R>
  void Unsubscribe(R* receiver, void (R::*method)()) {
    UnsubscribeErased(typeid(S), engine::HandlerId::ForMember(receiver, method));
  }

  template <class S, class R>
  void TryUnsubscribe(R* receiver, void (R::*method)(const S&)) {
    TryUnsubscribeErased(typeid(S), engine::HandlerId::ForMember(receiver, method));
  }

  template <class S, class R>
  void TryUnsubscribe(R* receiver, void (R::*method)()) {
    TryUnsubscribeErased(typeid(S), engine::HandlerId::ForMember(receiver, method));
  }

  // Tagged handlers, for callers without a member function.
  template <class S>
  void Subscribe(const void* owner, int tag, std::function<void(const S&)> handler) {
    SubscribeErased(typeid(S), engine::HandlerId::ForTag(owner, tag),
                    [handler = std::move(handler)](const void* signal) { handler(*static_cast<const S*>(signal)); });
  }

  template <class S>
  void Unsubscribe(const void* owner, int tag) {
    UnsubscribeErased(typeid(S), engine::HandlerId::ForTag(owner, tag));
  }

  template <class S>
  void TryUnsubscribe(const void* owner, int tag) {
    TryUnsubscribeErased(typeid(S), engine::HandlerId::ForTag(owner, tag));
  }

  // Scoped subscriptions: unsubscribed when the connection ends.
  template <class S>
  [[nodiscard]] engine::ScopedConnection Connect(std::function<void(const S&)> handler) {
    return ConnectErased(
        typeid(S), [handler = std::move(handler)](const void* signal) { handler(*static_cast<const S*>(signal)); });
  }

  template <class S, class R>
  [[nodiscard]] engine::ScopedConnection Connect(R* receiver, void (R::*method)(const S&)) {
    return ConnectErased(
        typeid(S), engine::HandlerId::ForMember(receiver, method),
        [receiver, method](const void* signal) { (receiver->*method)(*static_cast<const S*>(signal)); });
  }

  template <class S, class R>
  [[nodiscard]] engine::ScopedConnection Connect(R* receiver, void (R::*method)()) {
    return ConnectErased(typeid(S), engine::HandlerId::ForMember(receiver, method),
                         [receiver, method](const void*) { (receiver->*method)(); });
  }

 protected:
  virtual void FireErased(std::type_index type, const void* signal) = 0;
  virtual void SubscribeErased(std::type_index type, const engine::HandlerId& id,
                               engine::SignalBus::ErasedHandler handler) = 0;
  virtual void UnsubscribeErased(std::type_index type, const engine::HandlerId& id) = 0;
  virtual void TryUnsubscribeErased(std::type_index type, const engine::HandlerId& id) = 0;
  virtual engine::ScopedConnection ConnectErased(std::type_index type, const engine::HandlerId& id,
                                                 engine::SignalBus::ErasedHandler handler) = 0;
  virtual engine::ScopedConnection ConnectErased(std::type_index type, engine::SignalBus::ErasedHandler handler) = 0;
};
