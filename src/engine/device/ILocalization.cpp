#include "engine/device/ILocalization.h"

namespace engine {

std::string ILocalization::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string result;
  result.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t end = i + 1;
      size_t index = 0;
      // Eight digits are far more arguments than any text has, and keep the
      // index from overflowing.
      while (end < pattern.size() && end - i <= 8 && pattern[end] >= '0' && pattern[end] <= '9') {
        index = index * 10 + static_cast<size_t>(pattern[end] - '0');
        ++end;
      }
      if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < args.size()) {
        result += args[index];
        i = end + 1;
        continue;
      }
    }
    result += pattern[i++];
  }
  return result;
}

}  // namespace engine
