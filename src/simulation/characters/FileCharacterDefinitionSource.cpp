/*
 * Maps a key to a JSON file below the content folder, reads it whole and leaves the parsing to
 * CharacterDefinitionJson.
 */
#include "simulation/characters/FileCharacterDefinitionSource.h"

#include <fstream>
#include <sstream>

#include "simulation/characters/CharacterDefinitionJson.h"

CharacterDefinition FileCharacterDefinitionSource::Get(const std::string& key) const {
  // Keys are authored names; a key that climbs out of the content folder is refused.
  const std::filesystem::path relative = std::filesystem::path(key).lexically_normal();
  // Normalising first moves any climb to the front: "a/../../b" becomes "../b" and is refused,
  // while "a/../b" becomes "b". The empty test must precede the dereference of begin().
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    throw CharacterDefinitionError(key + ": not a content key");
  }
  const std::filesystem::path file = FileOf(relative.string());
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CharacterDefinitionError(key + ": cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  try {
    return CharacterDefinitionJson::Parse(text.str());
  } catch (const CharacterDefinitionError& error) {
    // The parser knows only the field, so the key is put in front to show which definition failed.
    throw CharacterDefinitionError(key + ": " + error.what());
  }
}
