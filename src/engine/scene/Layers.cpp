/*
 * Keeps one process-wide table of layer names, guarded by a mutex, and builds bit masks from it.
 * Building a mask can register names too, since it goes through Index.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::array<std::string, 32> names{};
  Registry() {
    names[Layers::Default] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[Layers::UI] = "UI";
  }
};

Registry& Table() {
  static Registry registry;
  return registry;
}

}  // namespace

int Layers::Index(std::string_view name) {
  // One lock spans search and registration, so two threads cannot give the same new name two
  // indexes.
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  for (int i = 0; i < 32; ++i) {
    if (table.names[i] == name) return i;
  }
  // New names start at 8, which leaves room for 24 of them.
  for (int i = 8; i < 32; ++i) {
    if (table.names[i].empty()) {
      table.names[i] = std::string(name);
      return i;
    }
  }
  throw std::length_error("No free layer for " + std::string(name));
}

std::string Layers::Name(int index) {
  if (index < 0 || index >= 32) return {};
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  return table.names[index];
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
  LayerMask mask{0};
  for (auto name : names) mask.bits |= 1u << Layers::Index(name);
  return mask;
}

// Starts from all bits set; excluding "UI" clears bit 5.
LayerMask LayerMask::Except(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (auto name : names) mask.bits &= ~(1u << Layers::Index(name));
  return mask;
}

}  // namespace engine
