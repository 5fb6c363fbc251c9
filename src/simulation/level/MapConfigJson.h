// MapConfigJson: the level text format. Keys in any order, unknown keys
// ignored, absent (or null) keys keep their defaults; a value of the wrong
// JSON type, a number outside its LevelLimits range or a list longer than the
// largest cabin raises LevelDefinitionError naming the field.
#pragma once

#include <string>

#include "simulation/level/MapConfig.h"

namespace MapConfigJson {

MapConfig Parse(const std::string& text);
// Indented, every field present, in the format's field order.
std::string Write(const MapConfig& config);

}  // namespace MapConfigJson
