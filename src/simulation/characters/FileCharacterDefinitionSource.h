// FileCharacterDefinitionSource: reads a key's definition from
// <content>/<key>.json (for offboard-sim and the tests).
#pragma once

#include <filesystem>

#include "simulation/characters/ICharacterDefinitionSource.h"

class FileCharacterDefinitionSource final : public ICharacterDefinitionSource {
 public:
  explicit FileCharacterDefinitionSource(std::filesystem::path contentDirectory)
      : contentDirectory_(std::move(contentDirectory)) {}

  CharacterDefinition Get(const std::string& key) const override;
  std::filesystem::path FileOf(const std::string& key) const { return contentDirectory_ / (key + ".json"); }

 private:
  std::filesystem::path contentDirectory_;
};
