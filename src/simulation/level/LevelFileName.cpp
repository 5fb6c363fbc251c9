/*
 * Matches a file name against the level pattern and turns its number into a zero-based index.
 */
#include "simulation/level/LevelFileName.h"

#include <charconv>
#include <regex>
#include <stdexcept>

namespace LevelFileName {

std::optional<int> LevelIndexOf(const std::string& fileName) {
  static const std::regex levelName(R"(Level_(\d+)\.txt)");
  std::smatch match;
  // The whole name has to match, so "Level_7.txt.bak" gives none. Leading zeros are accepted:
  // "Level_007.txt" gives 6.
  if (!std::regex_match(fileName, match, levelName)) return std::nullopt;
  const std::string digits = match[1];
  int number = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (failure != std::errc() || end != digits.data() + digits.size()) {
    throw std::out_of_range("the level number " + digits + " in the file name is too large");
  }
  // "Level_0.txt" fits the pattern, but levels count from 1, so it gives none instead of -1.
  if (number < 1) return std::nullopt;
  return number - 1;
}

}  // namespace LevelFileName
