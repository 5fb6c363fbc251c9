// GameStateTransition: source Exit, source Unload, target Load, target
// Enter, each to completion before the next. Keeps no state between runs.
#pragma once

#include "signals/interfaces/IGameState.h"
#include "signals/interfaces/IGameStateTransition.h"

class GameStateTransition final : public IGameStateTransition {
 public:
  GameStateTransition(IGameState& source, IGameState& target) : source_(source), target_(target) {}

  engine::Routine Execute() override {
    co_await source_.Exit();
    co_await source_.Unload();
    co_await target_.Load();
    co_await target_.Enter();
  }

 private:
  IGameState& source_;
  IGameState& target_;
};
