// RewardAmount: the number a reward container is shown with -- its air
// coins, else its gems, else its energy, else how many items it holds when
// that is above 0; otherwise it shows no number.
#pragma once

#include <optional>

#include "signals/values/CatalogItem.h"

std::optional<int> RewardAmount(const CatalogItem& reward);
