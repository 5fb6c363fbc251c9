/*
 * Names the kinds of passenger state and declares the factory that makes them, passing ownership
 * out.
 */
#pragma once

#include <memory>

#include "simulation/passengers/IEntityState.h"

enum class EntityStateKind { WaitToRaise, WaitToWalk, WalkToAisle, WalkToExit, Final };

class IEntityStateFactory {
 public:
  virtual ~IEntityStateFactory() = default;
  virtual std::unique_ptr<IEntityState> Create(EntityStateKind kind) = 0;
};
