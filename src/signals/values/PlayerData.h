// PlayerData: the player's stored progress, changed locally and uploaded
// whole. Built from the backend's user data (every value a string) and
// written back by Serialize; the consumable slots live in the device's
// preference "ItemSlots" instead.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "signals/values/AirportBuilding.h"
#include "signals/values/ConsumableType.h"

namespace engine {
class IPreferences;
}

struct PlayerData {
  static constexpr int LEVELS_PER_GROUP = 100;
  static constexpr const char* ItemSlotsPreference = "ItemSlots";

  bool LevelUnlocked = false;  // not stored
  bool NewUnlocks = false;     // not stored
  int ItemsConsumed = 0;
  std::vector<std::string> UsedVouchers;
  std::int64_t TerminalTimer = 0;  // UTC ticks, 0 = unset
  std::int64_t CoffeShopTimer = 0;
  std::int64_t EnergyTimer = 0;
  std::vector<int> LevelStars;
  std::vector<bool> ClaimedLevelRewards;
  std::vector<ConsumableType> ConsumableSlots;
  ::AirportProgress AirportProgress;
  int TutorialProgress = 0;
  bool HasLevelUp = false;  // not stored

  PlayerData() = default;
  // Reads the user-data map; a value that does not parse is logged and
  // left at its start value, never fatal. `preferences` may be null.
  PlayerData(const std::map<std::string, std::string>& userData, const engine::IPreferences* preferences);

  // The user-data map to upload; stores the slots in `preferences` if given.
  std::map<std::string, std::string> Serialize(engine::IPreferences* preferences) const;

  void UpdateLevelStars(int index, int value);

  int TotalStars() const;
  float Summarize() const;
  int PlayerLevel() const { return GetPlayerLevel(); }
  int GetPlayerLevel() const;
  float PlayerLevelProgress() const { return GetPlayerLevelProgress(); }
  float GetPlayerLevelProgress() const;

  static std::vector<ConsumableType> ReadItemSlots(const engine::IPreferences* preferences);
};
