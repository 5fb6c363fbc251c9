// GangwayMapTile: an aisle cell. Standing here adds 2 to the walk priority.
#pragma once

#include "simulation/grid/BaseMapTile.h"

class GangwayMapTile final : public BaseMapTile {
 public:
  static constexpr std::int32_t AislePriorityModifier = 2;

  explicit GangwayMapTile(engine::Vector2 gridPosition = {}) : BaseMapTile(gridPosition) {
    SetMovementPriorityModifier(AislePriorityModifier);
  }
};
