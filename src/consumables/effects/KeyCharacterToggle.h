// KeyCharacterToggle: makes a passenger a key character or an ordinary one.
// The map's key-character total stays as it was counted when it was built.
#pragma once

#include "consumables/IConsumable.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMapTile.h"

class KeyCharacterToggle final : public IConsumable {
 public:
  bool Apply(IMapTile* tile) override {
    IGridEntity* entity = tile ? tile->ActiveEntity() : nullptr;
    if (!entity || !entity->Values()) return false;
    entity->Values()->IsKeyCharacter = !entity->Values()->IsKeyCharacter;
    entity->ApplyConsumable(Type());
    return true;
  }
  ConsumableType Type() const override { return ConsumableType::KEY_CHARACTER_TOGGLE; }
  int Duration() const override { return -1; }
};
