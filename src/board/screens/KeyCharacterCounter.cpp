/*
 * Counts the deboarded entities flagged as key characters and sets that against the map's own
 * total, so both phase screens share one test.
 */
#include "board/screens/KeyCharacterCounter.h"

#include <algorithm>

#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"

namespace KeyCharacterCounter {

// Accepts null and entities without values, so callers can pass a pointer unchecked.
bool IsKeyCharacter(const IGridEntity* entity) {
  return entity != nullptr && entity->Values() != nullptr && entity->Values()->IsKeyCharacter;
}

int DeboardedKeyCharacters(const IMap& map) {
  const auto& deboarded = map.DeboardedEntities();
  return static_cast<int>(std::count_if(deboarded.begin(), deboarded.end(), IsKeyCharacter));
}

std::string Text(const IMap& map) {
  return std::to_string(DeboardedKeyCharacters(map)) + " / " + std::to_string(map.TotalKeyCharacters());
}

}  // namespace KeyCharacterCounter
