/*
 * Turns the backend's string map into typed progress and back again, with JSON arrays wrapped in
 * an object and plain numbers as decimal text. The constructor fills the fields one key at a time,
 * so a bad value costs only its own entry, and Serialize writes the map for upload. The consumable
 * slots bypass that map and go through the device preferences both ways. LevelStars is the state
 * the rest depends on: its length is the number of reached levels, and the player level is
 * computed from its sum instead of being stored.
 */
#include "signals/values/PlayerData.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/device/IPreferences.h"
#include "engine/log/Log.h"

namespace {

using nlohmann::json;

// Four times -1, which is ConsumableType::EMPTY; this text also stands in when there are no
// preferences.
constexpr const char* DefaultItemSlots = "{\"array\":[-1,-1,-1,-1]}";

// Arrays are stored wrapped as {"array":[...]}; nullopt when the text is not that.
std::optional<json> ReadWrappedArray(const std::string& key, const std::string& text) {
  // Text that fails to parse and valid JSON of another shape both end at the same warning, so
  // callers need only test for nullopt.
  try {
    json value = json::parse(text);
    if (value.is_object() && value.contains("array") && value["array"].is_array()) return value["array"];
  } catch (const json::exception&) {
  }
  engine::Log::Warning("Player data \"" + key + "\" is not a stored array and is ignored");
  return std::nullopt;
}

// The inner pair starts with a string, so the library builds an object from the braces and not a
// nested array.
std::string WrapArray(json array) { return json{{"array", std::move(array)}}.dump(); }

// The target is written only after the whole text has parsed, so a missing or bad entry keeps the
// field's start value.
template <class T>
void ReadNumber(const std::map<std::string, std::string>& data, const std::string& key, T& target) {
  auto it = data.find(key);
  if (it == data.end()) return;
  T value{};
  const auto& text = it->second;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12a";
  // empty text and numbers too large for T set the error instead.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning("Player data \"" + key + "\" is not a number and is ignored");
    return;
  }
  target = value;
}

}  // namespace

std::vector<ConsumableType> PlayerData::ReadItemSlots(const engine::IPreferences* preferences) {
  const std::string text =
      preferences ? preferences->GetString(ItemSlotsPreference, DefaultItemSlots) : DefaultItemSlots;
  std::vector<ConsumableType> slots;
  if (auto array = ReadWrappedArray(ItemSlotsPreference, text)) {
    for (const auto& value : *array) {
      if (value.is_number_integer()) slots.push_back(static_cast<ConsumableType>(value.get<int>()));
    }
  }
  // Covers unreadable text, an empty array and an array without integers; a list with at least one
  // integer keeps its own length.
  if (slots.empty()) slots.assign(4, ConsumableType::EMPTY);
  return slots;
}

PlayerData::PlayerData(const std::map<std::string, std::string>& data, const engine::IPreferences* preferences) {
  ConsumableSlots = ReadItemSlots(preferences);
  // Groups are read from 0 up to the first missing key, so with groups 0, 1 and 3 stored, group 3
  // is not read.
  for (int group = 0;; ++group) {
    auto stars = data.find("level_group_" + std::to_string(group));
    if (stars == data.end()) break;
    // Every group starts at its own hundredth level: one that could not be read
    // (or was short) counts as reached without stars instead of moving the
    // stars of every later group onto the wrong levels.
    const auto first = static_cast<size_t>(group) * LEVELS_PER_GROUP;
    if (LevelStars.size() > first) {
      engine::Log::Warning("Player data \"level_group_" + std::to_string(group - 1) + "\" holds more than " +
                           std::to_string(LEVELS_PER_GROUP) + " levels; the extra ones are ignored");
    }
    // Pads or cuts to the group's start: if group 0 held 40 levels, 60 zeros are added so that
    // group 1 begins at index 100.
    LevelStars.resize(first, 0);
    if (auto array = ReadWrappedArray(stars->first, stars->second)) {
      // An entry that is not an integer becomes 0 and is not skipped, because the position in the
      // array is the level index.
      for (const auto& value : *array) LevelStars.push_back(value.is_number_integer() ? value.get<int>() : 0);
    }
    auto claimed = data.find("claimed_level_rewards_" + std::to_string(group));
    if (claimed != data.end()) {
      if (auto array = ReadWrappedArray(claimed->first, claimed->second)) {
        // Anything but a JSON true counts as unclaimed, and still takes its place so later entries
        // keep their index.
        for (const auto& value : *array) ClaimedLevelRewards.push_back(value.is_boolean() && value.get<bool>());
      }
    }
  }
  ReadNumber(data, "items_consumed", ItemsConsumed);
  ReadNumber(data, "terminal_timer", TerminalTimer);
  ReadNumber(data, "energy_timer", EnergyTimer);
  ReadNumber(data, "coffe_shop_timer", CoffeShopTimer);
  if (LevelStars.empty()) LevelStars.push_back(0);  // the first level is always reached
  ReadNumber(data, "tutorial_progress", TutorialProgress);
  if (auto it = data.find("airport_progress"); it != data.end()) {
    try {
      const json airport = json::parse(it->second);
      // A missing key gives 0, but a value of the wrong type or a root that is not an object
      // throws.
      AirportProgress.hotel = airport.value("hotel", 0);
      AirportProgress.hangar = airport.value("hangar", 0);
      AirportProgress.coffeShop = airport.value("coffeShop", 0);
      AirportProgress.terminal = airport.value("terminal", 0);
      AirportProgress.tower = airport.value("tower", 0);
    } catch (const json::exception&) {
      engine::Log::Warning("Player data \"airport_progress\" is not readable and is ignored");
      // The throw may come after some buildings were assigned, so all are reset together.
      AirportProgress = {};
    }
  }
  if (auto it = data.find("used_vouchers"); it != data.end()) {
    if (auto array = ReadWrappedArray(it->first, it->second)) {
      for (const auto& value : *array) {
        if (value.is_string()) UsedVouchers.push_back(value.get<std::string>());
      }
    }
  }
}

std::map<std::string, std::string> PlayerData::Serialize(engine::IPreferences* preferences) const {
  if (preferences) {
    json slots = json::array();
    for (auto slot : ConsumableSlots) slots.push_back(static_cast<int>(slot));
    preferences->SetString(ItemSlotsPreference, WrapArray(slots));
    preferences->Save();
  }
  std::map<std::string, std::string> data;
  json chunk = json::array();
  int group = 0;
  for (size_t i = 0; i < LevelStars.size(); ++i) {
    chunk.push_back(LevelStars[i]);
    // A chunk is closed when full or at the last level: 250 levels give groups of 100, 100 and 50.
    // An empty list writes no group.
    if (chunk.size() == static_cast<size_t>(LEVELS_PER_GROUP) || i + 1 == LevelStars.size()) {
      data["level_group_" + std::to_string(group++)] = WrapArray(chunk);
      chunk = json::array();
    }
  }
  if (!ClaimedLevelRewards.empty()) {
    json claimed = json::array();
    for (bool value : ClaimedLevelRewards) claimed.push_back(value);
    data["claimed_level_rewards_0"] = WrapArray(claimed);
  }
  data["tutorial_progress"] = std::to_string(TutorialProgress);
  data["items_consumed"] = std::to_string(ItemsConsumed);
  data["terminal_timer"] = std::to_string(TerminalTimer);
  data["energy_timer"] = std::to_string(EnergyTimer);
  data["coffe_shop_timer"] = std::to_string(CoffeShopTimer);
  // The ordered variant keeps the keys in the order written here, where plain json would sort
  // them.
  data["airport_progress"] = nlohmann::ordered_json{
      {"hotel", AirportProgress.hotel},
      {"hangar", AirportProgress.hangar},
      {"coffeShop", AirportProgress.coffeShop},
      {"terminal", AirportProgress.terminal},
      {"tower",
       AirportProgress.tower}}.dump();
  data["used_vouchers"] = WrapArray(UsedVouchers);
  return data;
}

// Sets the stars of a reached level, or reaches the next one when index equals the current length.
// A value of 0 therefore has an effect only as an append. The two flags are only raised here, not
// cleared.
void PlayerData::UpdateLevelStars(int index, int value) {
  // Taken before any change, as the level is derived from the stars: going from 5 to 6 stars moves
  // it from 1 to 2 and raises HasLevelUp.
  const int levelBefore = GetPlayerLevel();
  if (index < 0) return;
  const auto length = static_cast<int>(LevelStars.size());
  if (value == 0 && index < length) return;  // a level already reached keeps its stars
  if (index == length) {
    LevelStars.push_back(value);
  } else if (index < length) {
    LevelStars[index] = value;
  } else {
    return;  // beyond the reached levels: callers never skip a level
  }
  // Only a newly appended level gets here with 0, since reached levels returned above.
  if (value == 0) LevelUnlocked = true;
  if (GetPlayerLevel() > levelBefore) HasLevelUp = true;
}

int PlayerData::TotalStars() const { return std::accumulate(LevelStars.begin(), LevelStars.end(), 0); }

// Three stars make one player level, so 7 stars give about 2.33: level 2, with a progress of about
// 0.33 towards level 3.
float PlayerData::Summarize() const { return static_cast<float>(TotalStars()) / 3.0f; }

int PlayerData::GetPlayerLevel() const { return static_cast<int>(std::floor(Summarize())); }

float PlayerData::GetPlayerLevelProgress() const {
  const float summary = Summarize();
  return summary - std::floor(summary);
}
