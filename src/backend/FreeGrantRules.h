// FreeGrantRules: what earns an item given at no price ("ST" 0), checked
// against what the backend holds, never the game's word:
// - "account_levelN" once the stored stars make account level N, and
//   "puzzle_levelN" once level N holds three stored stars: each once, and
//   once more for a watched advert (the doubled claim), which counts against
//   the day's advert rewards;
// - an achievement's item (a level of it) only below its last level, and for
//   the star and the upgrade achievements only once the stored stars, or the
//   levels the bought upgrades give the buildings, reach the next threshold
//   (the consumed-items counter is the game's own, so that achievement's
//   levels are only bounded by their number);
// - an achievement's level reward "<achievement>_N" once, and only once the
//   achievement has reached level N.
// Other free items pass.
#pragma once

#include <cstdint>
#include <string>

#include "backend/BackendContent.h"
#include "backend/IBackendStorage.h"

namespace FreeGrantRules {

// Refuses the free grant of `item` when it is not earned; records the claim when it is.
void Check(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId, const CatalogItem& item,
           std::int64_t now);

}  // namespace FreeGrantRules
