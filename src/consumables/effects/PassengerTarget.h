// What the passenger boosters check first: a passenger (not a blocker) on
// the tile, and whether it already carries a kind.
#pragma once

#include <algorithm>

#include "simulation/grid/IMapTile.h"
#include "simulation/grid/IPassengerGridEntity.h"

namespace PassengerTarget {

// The passenger with balance values on the tile, or none.
inline IGridEntity* On(const IMapTile* tile) {
  IGridEntity* entity = tile ? tile->ActiveEntity() : nullptr;
  if (!IsPassenger(entity) || !entity->Values()) return nullptr;
  return entity;
}

inline bool Carries(const IGridEntity& entity, ConsumableType type) {
  const auto& powerUps = entity.PowerUps();
  return std::find(powerUps.begin(), powerUps.end(), type) != powerUps.end();
}

}  // namespace PassengerTarget
