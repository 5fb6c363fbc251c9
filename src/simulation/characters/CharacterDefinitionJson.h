// The data asset of a character definition (a CharacterDefinitionObject):
// {"BalanceValues": {"StandUpPriority": 1.5, "StartWalkPriority": 3,
// "MovementDelay": 0, "Color": 2}}. Absent fields keep their defaults.
#pragma once

#include <string>
#include <vector>

#include "simulation/characters/CharacterDefinition.h"

namespace CharacterDefinitionJson {

// Raises CharacterDefinitionError naming the field.
CharacterDefinition Parse(const std::string& text);

// The twelve kinds, in ConsumableType order: "ExtremeFastPassenger1" ...
const std::vector<std::string>& KindNames();

}  // namespace CharacterDefinitionJson
