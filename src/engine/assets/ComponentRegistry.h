// ComponentRegistry: component types by the name layout templates use.
// The engine's own components are always registered; each game library
// registers its components (by a Register... function called from its
// installer) before any template naming them is loaded. A type registered
// by its C++ type (Register<T>) is also known by that type, for the
// operations it declares (OperationRegistry). Thread-safe: the asset loader
// checks names on its worker thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class ComponentRegistry final {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Whether a component is of the registered type (or derived from it).
  using Match = bool (*)(const Component&);

  // A name made by a factory alone has no type: it offers no operations.
  static void Register(const std::string& name, Factory factory);
  template <class T>
  static void Register(const std::string& name) {
    RegisterType(
        name, [] { return std::make_unique<T>(); }, typeid(T),
        [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
  }
  static bool Has(const std::string& name);
  // nullptr for an unknown name.
  static std::unique_ptr<Component> Create(const std::string& name);
  // The C++ type registered under the name; empty for an unknown name or a
  // factory registration.
  static std::optional<std::type_index> TypeOf(const std::string& name);
  // The first component of the object of the type registered under the name.
  static Component* FindOn(const SceneObject& object, const std::string& name);

 private:
  static void RegisterType(const std::string& name, Factory factory, std::type_index type, Match match);
};

}  // namespace engine
