#pragma once

#include <string>

class IMap;

class IMapExporter {
 public:
  virtual ~IMapExporter() = default;
  // The map as a level text. Empties the map: every entity is unloaded and
  // taken off its tile.
  virtual std::string ToJson(IMap& map) = 0;
};
