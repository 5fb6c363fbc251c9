#pragma once

#include <memory>
#include <typeindex>

#include "signals/interfaces/IGameState.h"

class IGameStateFactory {
 public:
  virtual ~IGameStateFactory() = default;
  // A new state of that type, constructed with the container's bindings.
  virtual std::shared_ptr<IGameState> Create(std::type_index stateType) = 0;

  template <class State>
  std::shared_ptr<IGameState> Create() {
    return Create(typeid(State));
  }
};
