// IPassengerGridEntity: the mark of a passenger. Adds nothing; code that
// must tell passengers from blockers tests for it.
#pragma once

#include "simulation/grid/IGridEntity.h"

class IPassengerGridEntity : public IGridEntity {};

inline bool IsPassenger(const IGridEntity* entity) {
  return dynamic_cast<const IPassengerGridEntity*>(entity) != nullptr;
}

inline bool IsKeyCharacterPassenger(const IGridEntity* entity) {
  return IsPassenger(entity) && entity->Values() && entity->Values()->IsKeyCharacter;
}
