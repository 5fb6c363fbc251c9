/*
 * Declares the factory that creates tile modifiers from their type.
 */
#pragma once

#include "simulation/blockers/IMapTileModifierFactory.h"

class MapTileModifierFactory final : public IMapTileModifierFactory {
 public:
  std::unique_ptr<IMapTileModifier> CreateInstance(MapTileModifierType type) override;
};
