// Layers: named object layers (at most 32) and masks over them. Layer 0 is
// "Default" and layer 5 is "UI"; other names get the next free index on
// first use, so code and templates refer to layers by name only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers final {
 public:
  static constexpr int Default = 0;
  static constexpr int UI = 5;
  // The index of the named layer, registering it on first use; throws
  // std::length_error once 32 names are taken.
  static int Index(std::string_view name);
  static std::string Name(int index);
};

struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask All() { return {}; }
  static LayerMask Of(std::initializer_list<std::string_view> names);
  static LayerMask Except(std::initializer_list<std::string_view> names);
};

}  // namespace engine
