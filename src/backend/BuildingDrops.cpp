/*
 * Works out building levels from the upgrade items in a player's inventory and keeps, per player
 * and building, the tick at which the next drop falls due. No level is stored here: it is read
 * from the items whenever it is needed. The due tick is a held value in storage, started by the
 * purchase of a first upgrade, then checked and moved on by a claim. Reads and writes of player
 * state go through the transaction the caller passes in.
 */
#include "backend/BuildingDrops.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/BackendRefusal.h"

namespace {

// The same at every level, while the terminal's wait comes from title data.
constexpr std::int64_t CoffeeShopWait = 20 * engine::TicksPerHour;
const char* const Buildings[] = {"HOTEL", "HANGAR", "COFFE_SHOP", "TERMINAL", "TOWER"};

std::string DueName(const std::string& building) { return "drop-due:" + building; }

// A title data list ({"array": [..]}) of whole numbers; empty when missing or of another shape.
std::vector<int> TitleList(const BackendContent& content, const std::string& key) {
  auto it = content.TitleData().find(key);
  if (it == content.TitleData().end()) return {};
  // With exceptions off, malformed text parses to a discarded value, which fails the object check
  // below.
  const auto value = nlohmann::json::parse(it->second, nullptr, false);
  if (!value.is_object() || !value.contains("array") || !value["array"].is_array()) return {};
  std::vector<int> list;
  for (const auto& entry : value["array"]) {
    // One bad entry voids the whole list: skipping it would shift the entries of later levels.
    if (!entry.is_number_integer()) return {};
    list.push_back(entry.get<int>());
  }
  return list;
}

// The entry for a building level: level 1 is the first, beyond the list the last.
int AtLevel(const std::vector<int>& list, int level) {
  if (list.empty()) return 0;
  // For {8, 6, 4}, level 1 gives 8, and level 5 is clamped to index 2, giving 4.
  return list[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(list.size()) - 1))];
}

std::int64_t Wait(const BackendContent& content, const std::string& building, int level) {
  if (building == BuildingDrops::CoffeeShop) return CoffeeShopWait;
  return static_cast<std::int64_t>(AtLevel(TitleList(content, "terminal_timer_wait_hours"), level)) *
         engine::TicksPerHour;
}

}  // namespace

namespace BuildingDrops {

int Level(IBackendTransaction& tx, const std::string& playerId, const std::string& building) {
  const std::string prefix = "upgrade_" + building + "_";
  int level = 0;
  for (const auto& item : tx.Items(playerId)) {
    // At most two characters may follow the prefix, so stoi below cannot overflow:
    // "upgrade_TOWER_12" counts, "upgrade_TOWER_123" is skipped.
    if (!item.ItemId.starts_with(prefix) || item.ItemId.size() > prefix.size() + 2) continue;
    const std::string number = item.ItemId.substr(prefix.size());
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    level = std::max(level, std::stoi(number));
  }
  return level;
}

int LevelSum(IBackendTransaction& tx, const std::string& playerId) {
  int sum = 0;
  for (const char* building : Buildings) sum += Level(tx, playerId, building);
  return sum;
}

void OnPurchased(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId,
                 const std::string& itemId, std::int64_t now) {
  for (const char* building : {CoffeeShop, Terminal}) {
    if (itemId == "upgrade_" + std::string(building) + "_1")
      tx.SetHeldValue(playerId, DueName(building), now + Wait(content, building, 1));
  }
}

void TakeClaim(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId,
               const std::string& building, std::int64_t now) {
  const int level = Level(tx, playerId, building);
  if (level < 1) Refuse(BackendErrorCode::LimitReached, "the " + building + " is not built; it drops nothing");
  const auto due = tx.HeldValue(playerId, DueName(building));
  if (due && now + ClockGrace < *due) {
    // Rounds up: ten minutes and one tick left reads as 11 minutes.
    const std::int64_t minutes = (*due - now + engine::TicksPerMinute - 1) / engine::TicksPerMinute;
    Refuse(BackendErrorCode::LimitReached,
           "the " + building + "'s next drop is due in " + std::to_string(minutes) + " minutes");
  }
  // Counts from this claim, not from the old due tick, so missed drops do not pile up; the level
  // is the one owned now.
  tx.SetHeldValue(playerId, DueName(building), now + Wait(content, building, level));
}

// Gives 0 for a shop not built, and also when the rewards list is missing or malformed.
int CoffeeShopBase(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId) {
  const int level = Level(tx, playerId, CoffeeShop);
  return level < 1 ? 0 : AtLevel(TitleList(content, "coffee_shop_rewards"), level);
}

}  // namespace BuildingDrops
