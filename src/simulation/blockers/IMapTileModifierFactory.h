#pragma once

#include <memory>
#include <stdexcept>

#include "simulation/blockers/IMapTileModifier.h"

class UnknownMapModifierTypeError final : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class IMapTileModifierFactory {
 public:
  virtual ~IMapTileModifierFactory() = default;
  // None for EMPTY; raises UnknownMapModifierTypeError for an unknown type.
  virtual std::unique_ptr<IMapTileModifier> CreateInstance(MapTileModifierType type) = 0;
};
