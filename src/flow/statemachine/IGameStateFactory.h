#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "signals/interfaces/IGameState.h"

class IGameStateFactory {
 public:
  virtual ~IGameStateFactory() = default;
  // A new state of that type, constructed with the container's bindings.
  virtual std::shared_ptr<IGameState> Create(std::type_index stateType) = 0;
  // Every state type the factory makes, in the order they were made known.
  virtual std::vector<std::type_index> StateTypes() const = 0;

  template <class State>
  std::shared_ptr<IGameState> Create() {
    return Create(typeid(State));
  }
};
