// MapExporter: writes a map back into a level text. Taking each entity off
// its tile before the text is produced removes the tile's walk-priority
// bonus from the written values, which is what the reader adds again.
#pragma once

#include "simulation/level/IMapExporter.h"

class MapExporter final : public IMapExporter {
 public:
  std::string ToJson(IMap& map) override;
};
