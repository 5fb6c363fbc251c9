// ThreeDigits: a count written with at least three digits and leading
// zeros ("007"), as the inventory and the item pop-ups show counts and prices.
#pragma once

#include <cstdio>
#include <string>

inline std::string ThreeDigits(long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%03ld", value);
  return text;
}
