#pragma once

#include <memory>
#include <string>

#include "simulation/grid/IMap.h"

class IMapLoader {
 public:
  virtual ~IMapLoader() = default;
  // A new map; raises LevelDefinitionError when the text cannot be built.
  virtual std::unique_ptr<IMap> LoadFromJson(const std::string& text) = 0;
};
