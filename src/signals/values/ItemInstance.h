// ItemInstance: one owned item in the player's inventory.
#pragma once

#include <optional>
#include <string>

struct ItemInstance {
  std::string ItemId;
  std::string ItemInstanceId;
  std::optional<int> RemainingUses;
};
