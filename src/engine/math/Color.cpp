/*
 * Reads two hex digits per channel and scales them to 0..1; malformed text gives nullopt, not a
 * partial colour.
 */
#include "engine/math/Color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha keeps this 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    unsigned value = 0;
    auto part = text.substr(i * 2, 2);
    auto [end, error] = std::from_chars(part.data(), part.data() + 2, value, 16);
    // Parsing stops at a non-hex character, so "1g" is caught by the end check.
    if (error != std::errc() || end != part.data() + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
