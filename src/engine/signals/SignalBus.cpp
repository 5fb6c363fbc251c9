/*
 * Routes a signal, passed as an untyped pointer, to the handlers stored under its type. Subscribe
 * and both forms of Connect meet in Add, which gives each subscription a serial number. Removal
 * goes by id through TryUnsubscribe or by serial through End, and both clear the handler's flag
 * before dropping it from the list. Fire walks a copy of that list whose entries are shared with
 * the original, so it notices such removals while it is still delivering.
 */
#include "engine/signals/SignalBus.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/util/TypeName.h"

namespace engine {

void SignalBus::Declare(std::type_index type, std::string name, bool subscriberOptional) {
  // For a type already present, try_emplace changes nothing and returns the existing entry, so the
  // error shows the name from the first declaration.
  auto [it, inserted] = declarations_.try_emplace(type);
  if (!inserted) throw SignalBusError("Signal " + it->second.name + " is already declared");
  it->second.name = std::move(name);
  it->second.subscriberOptional = subscriberOptional;
  order_.push_back(type);
}

bool SignalBus::IsDeclared(std::type_index type) const { return Find(type) != nullptr; }

std::vector<std::string> SignalBus::DeclaredNames() const {
  std::vector<std::string> names;
  names.reserve(order_.size());
  // The map has no dependable order, so order_ supplies it.
  for (const auto& type : order_) names.push_back(declarations_.at(type).name);
  return names;
}

bool SignalBus::IsSubscriberOptional(std::type_index type) const {
  const auto* declaration = Find(type);
  // An undeclared type gives false, just like a declared one that expects subscribers.
  return declaration != nullptr && declaration->subscriberOptional;
}

const SignalBus::Declaration* SignalBus::Find(std::type_index type) const {
  auto it = declarations_.find(type);
  return it == declarations_.end() ? nullptr : &it->second;
}

SignalBus::Declaration& SignalBus::Require(std::type_index type, const char* operation) {
  auto it = declarations_.find(type);
  if (it == declarations_.end()) {
    // The operation opens the message, as in "Fire of undeclared signal" followed by the type's
    // name. Find is the counterpart for queries and returns null instead.
    throw SignalBusError(std::string(operation) + " of undeclared signal " + DemangledName(type));
  }
  return it->second;
}

void SignalBus::Fire(std::type_index type, const void* signal) {
  // This reference stays valid if a handler declares further types, since growth of an
  // unordered_map does not move its elements.
  auto& declaration = Require(type, "Fire");
  // Observers run before the handler list is read, so a handler subscribed by one of them still
  // receives this signal.
  fired_.Invoke(declaration.name);
  if (declaration.handlers.empty()) {
    if (!declaration.subscriberOptional) {
      Log::Warning("Fired signal " + declaration.name + " without subscriber");
    }
    return;
  }
  // Snapshot: handlers added during delivery wait for the next fire; the
  // shared flag lets an unsubscribe during delivery skip its handler.
  const auto snapshot = declaration.handlers;
  // The copied shared pointers keep each handler alive, so one may unsubscribe itself while its
  // own function is running.
  for (const auto& handler : snapshot) {
    if (handler->subscribed) handler->call(signal);
  }
}

void SignalBus::Subscribe(std::type_index type, const HandlerId& id, ErasedHandler handler) {
  Add(type, id, std::move(handler));
}

std::uint64_t SignalBus::Add(std::type_index type, const HandlerId& id, ErasedHandler handler) {
  auto& declaration = Require(type, "Subscribe");
  for (const auto& existing : declaration.handlers) {
    // Ids are unique within one signal type only; the same id may be used again for another type.
    // A duplicate throws before a serial is taken or the list changes.
    if (existing->id == id) {
      throw SignalBusError("Handler is already subscribed to signal " + declaration.name);
    }
  }
  // Serials rise from 1 across all types and are not handed out again after a removal.
  const std::uint64_t serial = nextSerial_++;
  declaration.handlers.push_back(std::make_shared<Handler>(Handler{id, std::move(handler), serial, true}));
  return serial;
}

ScopedConnection SignalBus::Connect(std::type_index type, const HandlerId& id, ErasedHandler handler) {
  return ConnectionTo(type, Add(type, id, std::move(handler)));
}

ScopedConnection SignalBus::Connect(std::type_index type, ErasedHandler handler) {
  // The serial Add is about to hand out: unique, so no subscription has it.
  const HandlerId id = HandlerId::ForConnection(this, nextSerial_);
  return ConnectionTo(type, Add(type, id, std::move(handler)));
}

ScopedConnection SignalBus::ConnectionTo(std::type_index type, std::uint64_t serial) {
  // The closure holds the type and the serial rather than the handler, so it does not prolong the
  // handler's life.
  return ScopedConnection([bus = std::weak_ptr<SignalBus*>(lifetime_), type, serial] {
    if (const auto alive = bus.lock()) (*alive)->End(type, serial);
  });
}

void SignalBus::End(std::type_index type, std::uint64_t serial) {
  auto& handlers = Require(type, "Unsubscribe").handlers;
  // The search goes by serial because an id can return. If subscription 4 was removed and its id
  // subscribed again as 5, ending 4 finds nothing and leaves 5 in place.
  auto it = std::find_if(handlers.begin(), handlers.end(),
                         [serial](const auto& handler) { return handler->serial == serial; });
  // Already unsubscribed by its id.
  if (it == handlers.end()) return;
  (*it)->subscribed = false;
  // This changes only the bus's own list; a delivery in progress still holds the entry and learns
  // of the removal from the flag.
  handlers.erase(it);
}

void SignalBus::Unsubscribe(std::type_index type, const HandlerId& id) {
  if (!TryUnsubscribe(type, id)) {
    // An undeclared type has already thrown inside TryUnsubscribe, so this lookup succeeds and
    // just supplies the name.
    throw SignalBusError("Handler is not subscribed to signal " + Require(type, "Unsubscribe").name);
  }
}

bool SignalBus::TryUnsubscribe(std::type_index type, const HandlerId& id) {
  auto& handlers = Require(type, "Unsubscribe").handlers;
  auto it = std::find_if(handlers.begin(), handlers.end(), [&](const auto& handler) { return handler->id == id; });
  // False means that the id has no subscription here; an undeclared type throws above instead.
  if (it == handlers.end()) return false;
  (*it)->subscribed = false;
  handlers.erase(it);
  return true;
}

size_t SignalBus::HandlerCount(std::type_index type) const {
  const auto* declaration = Find(type);
  // Queries do not throw for an undeclared type: it counts as having no handlers.
  return declaration ? declaration->handlers.size() : 0;
}

bool SignalBus::IsSubscribed(std::type_index type, const HandlerId& id) const {
  const auto* declaration = Find(type);
  if (!declaration) return false;
  return std::any_of(declaration->handlers.begin(), declaration->handlers.end(),
                     [&](const auto& handler) { return handler->id == id; });
}

}  // namespace engine
