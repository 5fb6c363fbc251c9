// EmptyState: the entry state. Each step waits one frame and finishes.
#pragma once

#include "signals/interfaces/IGameState.h"

class EmptyState final : public IGameState {
 public:
  engine::Routine Enter() override { co_await engine::NextFrame{}; }
  engine::Routine Load() override { co_await engine::NextFrame{}; }
  engine::Routine Unload() override { co_await engine::NextFrame{}; }
  engine::Routine Exit() override { co_await engine::NextFrame{}; }
};
