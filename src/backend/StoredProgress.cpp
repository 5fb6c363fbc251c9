/*
 * Converts between a player's stored user data and PlayerData, letting only keys with the
 * level_group_ prefix through in either direction.
 */
#include "backend/StoredProgress.h"

#include <map>

namespace StoredProgress {

bool IsBackendHeldKey(const std::string& key) { return key.starts_with("level_group_"); }

PlayerData Read(IBackendTransaction& tx, const std::string& playerId) {
  std::map<std::string, std::string> values;
  for (auto& [key, stored] : tx.UserData(playerId)) {
    if (IsBackendHeldKey(key)) values[key] = stored.Value;
  }
  return PlayerData(values, nullptr);
}

void Write(IBackendTransaction& tx, const std::string& playerId, const PlayerData& progress, std::int64_t now) {
  // Other serialized keys are skipped, so their stored values stay as they are.
  for (auto& [key, value] : progress.Serialize(nullptr)) {
    if (IsBackendHeldKey(key)) tx.SetUserData(playerId, key, value, now);
  }
}

}  // namespace StoredProgress
