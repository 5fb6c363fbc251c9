// IGameState: one top-level game state. Each step is a routine; a state is
// identified by its concrete type.
#pragma once

#include "engine/routines/Routine.h"

class IGameState {
 public:
  virtual ~IGameState() = default;
  // Make the state live: screens, subscriptions, music.
  virtual engine::Routine Enter() = 0;
  // Load the assets the state needs.
  virtual engine::Routine Load() = 0;
  // Release what Load loaded.
  virtual engine::Routine Unload() = 0;
  // Destroy what Enter created and unsubscribe what it subscribed.
  virtual engine::Routine Exit() = 0;
};
