// ItemCustomData: the small JSON record a catalogue item carries for the
// game (pictures, requirements, options). Missing keys take the default,
// other keys are ignored; an item without custom data reads as all defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "signals/values/CatalogItem.h"

struct ItemCustomData {
  std::string sprite;                            // asset address of the picture
  bool canDouble = false;                        // may be doubled by an advert
  int levelRequirement = 0;                      // account level needed
  std::optional<std::vector<int>> requirements;  // achievement thresholds

  static ItemCustomData Parse(const std::optional<std::string>& json);
  static ItemCustomData Of(const CatalogItem& item) { return Parse(item.CustomData); }
};
