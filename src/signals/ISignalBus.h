// ISignalBus: the game's typed signal bus. Signals are routed by their exact
// C++ type; delivery is synchronous, in subscription order (see
// engine/signals/SignalBus.h for the delivery rules).
//
// A handler is a (receiver, member function) pair, taking the signal or
// nothing:
//   bus.Subscribe<CoreGameSignals::SimulationTick>(this, &GameModel::OnTick);
//   bus.Unsubscribe<CoreGameSignals::SimulationTick>(this, &GameModel::OnTick);
// Code without a member function (tools, tests) names the pair with a tag:
//   bus.Subscribe<S>(owner, tag, [](const S& s) { ... });
#pragma once

#include <functional>
#include <typeindex>

#include "engine/signals/SignalBus.h"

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

 protected:
  virtual void FireErased(std::type_index type, const void* signal) = 0;
  virtual void SubscribeErased(std::type_index type, const engine::HandlerId& id,
                               engine::SignalBus::ErasedHandler handler) = 0;
  virtual void UnsubscribeErased(std::type_index type, const engine::HandlerId& id) = 0;
  virtual void TryUnsubscribeErased(std::type_index type, const engine::HandlerId& id) = 0;
};
