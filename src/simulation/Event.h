// Event: a small multicast callback list with add and remove, the shape of
// the simulation objects' events (position changed, state changed, ...).
// Handlers run in the order they were added; a handler removed while the
// event is being invoked is still called for that invocation.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Event final {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Handler handler) {
    const Token token = nextToken_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }

  void Remove(Token token) {
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
  }

  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [token, handler] : snapshot) handler(args...);
  }

  size_t Count() const { return handlers_.size(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token nextToken_ = 1;
};
