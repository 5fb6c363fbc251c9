/*
 * Adds to an entity's own movement delay and announces durability changes.
 */
#include "simulation/blockers/SpilledDrink.h"

#include "simulation/grid/IGridEntity.h"

void SpilledDrink::Apply(IGridEntity& entity) {
  if (entity.Values()) entity.Values()->MovementDelay += 1;
}

void SpilledDrink::SetDurability(int durability) {
  // Stored first, so handlers that call Durability() see the new value.
  durability_ = durability;
  durabilityChanged_.Invoke(durability);
}
