// Event: a list of handlers called in the order they were added. Handlers
// may add or remove handlers (themselves included) while the event is being
// raised: removed ones are not called again, added ones first run on the
// next Raise. Used by UI controls (click, value changed) and touch input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event final {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) {
    const Id id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
    return id;
  }
  void Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t Count() const { return entries_.size(); }

  void Raise(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (!entry->removed) entry->handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Id nextId_ = 1;
};

}  // namespace engine
