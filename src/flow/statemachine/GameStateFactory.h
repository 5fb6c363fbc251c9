// GameStateFactory: asks the container to construct a state; every state
// type is bound in the container as a transient with its constructor
// arguments, and made known here with Register.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/di/Container.h"
#include "engine/util/TypeName.h"
#include "flow/statemachine/IGameStateFactory.h"

class GameStateFactory final : public IGameStateFactory {
 public:
  explicit GameStateFactory(engine::Container& container) : container_(container) {}

  template <class State>
  void Register() {
    if (!makers_.contains(typeid(State))) order_.emplace_back(typeid(State));
    makers_[typeid(State)] = [this]() -> std::shared_ptr<IGameState> { return container_.Make<State>(); };
  }

  std::vector<std::type_index> StateTypes() const override { return order_; }

  std::shared_ptr<IGameState> Create(std::type_index stateType) override {
    auto it = makers_.find(stateType);
    if (it == makers_.end()) {
      throw engine::CompositionError("No registration for game state " + engine::DemangledName(stateType));
    }
    return it->second();
  }

 private:
  engine::Container& container_;
  std::map<std::type_index, std::function<std::shared_ptr<IGameState>()>> makers_;
  std::vector<std::type_index> order_;
};
