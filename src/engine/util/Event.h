// Event: a list of handlers called in the order they were added; used by the
// UI controls and touch input, and by the simulation's objects (position
// changed, state changed, ...).
//
// The rule while an event is being invoked (handlers may add and remove
// handlers, themselves included, and invoke the event again):
// - a handler removed during an invocation is not called again, neither by
//   that invocation nor by any later one;
// - a handler added during an invocation is not called by it; it first runs
//   on the next Invoke that starts after the Add, which may be one nested in
//   the current invocation;
// - a nested Invoke runs to the end before the outer one continues.
// Destroying the event during its own invocation removes every handler; the
// invocation then stops calling them. An exception from a handler reaches the
// caller of Invoke; later handlers of that invocation are not called.
//
// The owner of an event keeps it private and hands out a Sink, which can add
// and remove handlers but not invoke or clear the event:
//   Event<>::Sink Clicked() { return clicked_; }
//   button.Clicked().Add([] { ... });           // a Token, for Remove
//   connection_ = button.Clicked().Connect(...); // removed when it ends
// Single-threaded by design.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/ScopedConnection.h"

namespace engine {

template <class... Args>
class Event final {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;  // never 0, so 0 can mean "not subscribed"

  // Connect-only access for everyone but the owner.
  class Sink final {
   public:
    // Implicit, so an owner's accessor can return its event as a sink.
    Sink(Event& event) : event_(&event) {}

    Token Add(Handler handler) const { return event_->Add(std::move(handler)); }
    void Remove(Token token) const { event_->Remove(token); }
    [[nodiscard]] ScopedConnection Connect(Handler handler) const { return event_->Connect(std::move(handler)); }
    size_t Count() const { return event_->Count(); }

   private:
    Event* event_;
  };

  Event() = default;
  // Connections refer to this event's handler list: it cannot be shared or
  // handed to another event.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }

  Token Add(Handler handler) {
    const Token token = state_->nextToken++;
    state_->entries.push_back(std::make_unique<Entry>(Entry{token, std::move(handler)}));
    ++state_->live;
    return token;
  }
  // Unknown or already removed tokens are ignored.
  void Remove(Token token) { state_->Remove(token); }
  // Adds the handler; the connection removes it when it ends.
  [[nodiscard]] ScopedConnection Connect(Handler handler) {
    const Token token = Add(std::move(handler));
    return ScopedConnection([list = std::weak_ptr<State>(state_), token] {
      if (const auto state = list.lock()) state->Remove(token);
    });
  }
  void Clear() { state_->Clear(); }
  size_t Count() const { return state_->live; }

  void Invoke(Args... args) const {
    // A local owner: a handler may destroy this event.
    const std::shared_ptr<State> state = state_;
    const size_t count = state->entries.size();
    if (count == 0) return;
    const Invocation invocation(*state);
    // Entries are only appended or marked while invoking, so the first
    // `count` are those present at the start.
    for (size_t i = 0; i < count; ++i) {
      Entry& entry = *state->entries[i];
      if (entry.token != Removed) entry.handler(args...);
    }
  }

 private:
  static constexpr Token Removed = 0;

  struct Entry {
    Token token;
    Handler handler;
  };
  // Shared with the running invocations and (weakly) with the connections.
  struct State {
    // Each entry on the heap: a running handler must not move when a
    // handler it calls adds another.
    std::vector<std::unique_ptr<Entry>> entries;
    size_t live = 0;
    Token nextToken = 1;
    int invoking = 0;  // nesting depth of Invoke

    void Remove(Token token) {
      if (token == Removed) return;
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->token != token) continue;
        --live;
        if (invoking == 0) {
          entries.erase(it);
        } else {
          // The handler may be running: it is freed once no invocation is.
          (*it)->token = Removed;
        }
        return;
      }
    }
    void Clear() {
      live = 0;
      if (invoking == 0) {
        entries.clear();
        return;
      }
      for (auto& entry : entries) entry->token = Removed;
    }
  };
  class Invocation final {
   public:
    explicit Invocation(State& state) : state_(state) { ++state_.invoking; }
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;
    ~Invocation() {
      if (--state_.invoking == 0) std::erase_if(state_.entries, [](const auto& e) { return e->token == Removed; });
    }

   private:
    State& state_;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
