/*
 * Interface for the routine that IGameStateMachine::ConnectState attaches, with ownership, to a
 * source and target state.
 */
#pragma once

#include "engine/routines/Routine.h"

class IGameStateTransition {
 public:
  virtual ~IGameStateTransition() = default;
  virtual engine::Routine Execute() = 0;
};
