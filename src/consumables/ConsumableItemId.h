// The inventory and catalogue id of a booster kind: its value in decimal.
#pragma once

#include <string>

#include "signals/values/ConsumableType.h"

inline std::string ConsumableItemId(ConsumableType type) { return std::to_string(static_cast<int>(type)); }
