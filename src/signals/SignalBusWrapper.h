// SignalBusWrapper: ISignalBus forwarding one to one to the engine's bus.
#pragma once

#include "signals/ISignalBus.h"

class SignalBusWrapper final : public ISignalBus {
 public:
  explicit SignalBusWrapper(engine::SignalBus& signalBus) : signalBus_(signalBus) {}

 protected:
  // The type must be that of the object behind the pointer, because the handlers cast the pointer
  // back without a check.
  void FireErased(std::type_index type, const void* signal) override { signalBus_.Fire(type, signal); }
  void SubscribeErased(std::type_index type, const engine::HandlerId& id,
                       engine::SignalBus::ErasedHandler handler) override {
    signalBus_.Subscribe(type, id, std::move(handler));
  }
  void UnsubscribeErased(std::type_index type, const engine::HandlerId& id) override {
    signalBus_.Unsubscribe(type, id);
  }
  void TryUnsubscribeErased(std::type_index type, const engine::HandlerId& id) override {
    signalBus_.TryUnsubscribe(type, id);
  }
  // The connection has to be handed on to the caller: if it were dropped here, the subscription
  // would end at once.
  engine::ScopedConnection ConnectErased(std::type_index type, const engine::HandlerId& id,
                                         engine::SignalBus::ErasedHandler handler) override {
    return signalBus_.Connect(type, id, std::move(handler));
  }
  engine::ScopedConnection ConnectErased(std::type_index type, engine::SignalBus::ErasedHandler handler) override {
    return signalBus_.Connect(type, std::move(handler));
  }

 private:
  // Not owned, so the engine's bus must outlive this wrapper. Subscriptions live in that bus, and
  // a second wrapper around it would share them.
  engine::SignalBus& signalBus_;
};
