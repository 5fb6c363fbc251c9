// FieldPriority: turns a tile's priority bonus on or off. An entity already
// on the tile keeps the bonus it got when it was placed.
#pragma once

#include "consumables/IConsumable.h"
#include "simulation/grid/IMapTile.h"

class FieldPriority final : public IConsumable {
 public:
  bool Apply(IMapTile* tile) override {
    if (!tile) return false;
    const bool wasPriority = tile->IsPriority();
    tile->SetIsPriority(!wasPriority);
    tile->SetMovementPriorityModifier(tile->MovementPriorityModifier() + (wasPriority ? -1 : 1));
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::FIELD_PRIORITY; }
  int Duration() const override { return -1; }
};
