// ICharacterDefinitionSource: the authored character definitions, by asset
// key ("Assets/Data/FastPassenger2"). Keeps the simulation independent of
// how assets are loaded: the game adapts its asset provider onto it, tools
// and tests read the content folder.
#pragma once

#include <stdexcept>
#include <string>

#include "simulation/characters/CharacterDefinition.h"

class CharacterDefinitionError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ICharacterDefinitionSource {
 public:
  virtual ~ICharacterDefinitionSource() = default;
  // Raises CharacterDefinitionError when the key has no readable definition.
  virtual CharacterDefinition Get(const std::string& key) const = 0;
};
