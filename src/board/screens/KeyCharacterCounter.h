// KeyCharacterCounter: the key-character counter the phase screens show --
// the key characters among the map's deboarded entities, " / ", the map's
// total of key characters ("2 / 5").
#pragma once

#include <string>

class IGridEntity;
class IMap;

namespace KeyCharacterCounter {

// A passenger whose balance values mark it as a key character.
bool IsKeyCharacter(const IGridEntity* entity);
int DeboardedKeyCharacters(const IMap& map);
std::string Text(const IMap& map);

}  // namespace KeyCharacterCounter
