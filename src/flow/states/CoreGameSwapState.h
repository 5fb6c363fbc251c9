// CoreGameSwapState: a top-level game state. Until its screens and services exist, each
// step waits one frame.
#pragma once

#include "signals/interfaces/IGameState.h"

class CoreGameSwapState final : public IGameState {
 public:
  engine::Routine Enter() override { co_await engine::NextFrame{}; }
  engine::Routine Load() override { co_await engine::NextFrame{}; }
  engine::Routine Unload() override { co_await engine::NextFrame{}; }
  engine::Routine Exit() override { co_await engine::NextFrame{}; }
};
