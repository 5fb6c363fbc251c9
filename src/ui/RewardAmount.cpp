/*
 * Goes by whether a currency is present, not by its size: 50 GM and 10 EN give 50, and an AC entry
 * of 0 gives 0.
 */
#include "ui/RewardAmount.h"

std::optional<int> RewardAmount(const CatalogItem& reward) {
  if (!reward.Container) return std::nullopt;
  const auto& currencies = reward.Container->VirtualCurrencyContents;
  for (const char* code : {"AC", "GM", "EN"}) {
    if (auto it = currencies.find(code); it != currencies.end()) return static_cast<int>(it->second);
  }
  const auto items = static_cast<int>(reward.Container->ItemContents.size());
  if (items > 0) return items;
  return std::nullopt;
}
