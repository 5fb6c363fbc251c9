// TerminalDrop: how a roll picks the terminal's drop from the title data's
// "terminal_drop_items". The game draws the roll from the engine's seeded
// random source, so a replay drops the same items; the backend checks the
// roll, picks the item and grants it, so no client chooses what it gets.
#pragma once

#include <string>
#include <vector>

// One entry of "terminal_drop_items": its weight is a cumulative threshold
// on the scale of TerminalDropScale (rising from entry to entry).
struct TerminalDropEntry {
  std::string ItemId;
  int Weight = 0;
};

// Rolls lie in [0, TerminalDropScale).
inline constexpr int TerminalDropScale = 10000;

// The item a roll picks: the first whose weight is not below it, else the
// first item. Empty when there are no drops.
std::string PickTerminalDrop(const std::vector<TerminalDropEntry>& drops, int roll);
