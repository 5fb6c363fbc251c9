// BuildingDrops: the airport's timed drops as the backend holds them. A
// building's level is what the upgrades the player bought give it (the
// upgrade items stay in the inventory), and the moment of its next drop is
// held by the backend: set when the coffee shop or the terminal reaches
// level 1, restarted by every claim, as the game's own timers are. A claim
// before that moment, or of a building not built, is refused. A player whose
// upgrade predates the held moment may claim once and starts it then.
#pragma once

#include <cstdint>
#include <string>

#include "backend/BackendContent.h"
#include "backend/IBackendStorage.h"
#include "engine/util/UtcClock.h"

namespace BuildingDrops {

inline constexpr const char* CoffeeShop = "COFFE_SHOP";
inline constexpr const char* Terminal = "TERMINAL";
// The game's clock and the backend's may differ a little: a claim this early is taken.
inline constexpr std::int64_t ClockGrace = 5 * engine::TicksPerMinute;

// The highest n of the "upgrade_<building>_n" items the player owns; 0 when none.
int Level(IBackendTransaction& tx, const std::string& playerId, const std::string& building);
// The sum of the five buildings' levels.
int LevelSum(IBackendTransaction& tx, const std::string& playerId);

// After a purchase of `itemId`: the first upgrade of the coffee shop or the terminal starts its timer.
void OnPurchased(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId,
                 const std::string& itemId, std::int64_t now);

// Takes the building's drop: refused when the building is not built or its
// timer has not run out; else the timer restarts from `now`.
void TakeClaim(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId,
               const std::string& building, std::int64_t now);

// The coffee shop's pay at its level is from this base to twice it, less one.
int CoffeeShopBase(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId);

}  // namespace BuildingDrops
