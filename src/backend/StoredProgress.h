// StoredProgress: the player's stars as the backend holds them. The
// "level_group_N" user data keys are written from replayed runs (and by the
// operator) only; the game's uploads may reach further levels with no stars.
#pragma once

#include <string>

#include "backend/IBackendStorage.h"
#include "signals/values/PlayerData.h"

namespace StoredProgress {

bool IsBackendHeldKey(const std::string& key);

// The stars per level, read as the game reads them from the user data.
PlayerData Read(IBackendTransaction& tx, const std::string& playerId);

// Writes the stars of `progress` back to the player's user data.
void Write(IBackendTransaction& tx, const std::string& playerId, const PlayerData& progress, std::int64_t now);

}  // namespace StoredProgress
