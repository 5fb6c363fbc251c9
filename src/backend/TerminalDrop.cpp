/*
 * Walks the cumulative weights in order: with 3000 and 10000, roll 3001 picks the second.
 */
#include "backend/TerminalDrop.h"

std::string PickTerminalDrop(const std::vector<TerminalDropEntry>& drops, int roll) {
  if (drops.empty()) return {};
  for (const auto& drop : drops) {
    if (drop.Weight >= roll) return drop.ItemId;
  }
  return drops.front().ItemId;
}
