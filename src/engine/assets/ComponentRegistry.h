// ComponentRegistry: component types by the name layout templates use.
// The engine's own components are always registered; each game library
// registers its components (by a Register... function called from its
// installer) before any template naming them is loaded. Thread-safe: the
// asset loader checks names on its worker thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry final {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static void Register(const std::string& name, Factory factory);
  template <class T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::make_unique<T>(); });
  }
  static bool Has(const std::string& name);
  // nullptr for an unknown name.
  static std::unique_ptr<Component> Create(const std::string& name);
};

}  // namespace engine
