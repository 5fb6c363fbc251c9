// IMapTileModifier: something lying on a tile that changes every entity
// placed there until it is worn out.
#pragma once

#include <string>

#include "engine/util/Event.h"
#include "simulation/blockers/MapTileModifierType.h"

class IGridEntity;

class IMapTileModifier {
 public:
  virtual ~IMapTileModifier() = default;
  virtual const std::string& AssetId() const = 0;
  virtual MapTileModifierType Type() const = 0;
  virtual void Apply(IGridEntity& entity) = 0;
  virtual int Durability() const = 0;
  // Invokes DurabilityChanged with the new value.
  virtual void SetDurability(int durability) = 0;
  virtual engine::Event<int>& DurabilityChanged() = 0;
};
