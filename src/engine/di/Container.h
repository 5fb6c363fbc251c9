// Container: the project's dependency-injection container.
//
// Registrations say how to build an object; nothing is built until it is
// first needed. Constructor injection is explicit: each factory receives the
// container and resolves the collaborators it passes to the constructor, so
// services themselves never look anything up.
//
// Lifetimes:
// - single: one shared instance, created on first Resolve, owned by the
//   container and destroyed in reverse creation order.
// - transient: a new instance for every Make.
// - single on an engine object: a single that is also handed to the engine
//   object hook (so it can live on a scene object of its own).
// - start-up and per-frame entries: created by Start(); start-up entries get
//   Initialize() once, per-frame entries OnFrame() on every Tick().
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/util/TypeName.h"

namespace engine {

class CompositionError final : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class IPerFrame {
 public:
  virtual ~IPerFrame() = default;
  virtual void OnFrame() = 0;
};

enum class Lifetime { Single, Transient, SingleOnEngineObject, Instance };

class Container final {
 public:
  template <class T>
  using Factory = std::function<std::unique_ptr<T>(Container&)>;
  // Told about every single-on-an-engine-object when it is created.
  using EngineObjectHook = std::function<void(const std::string& objectName, std::type_index type)>;

  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container() {
    // Reverse creation order: later objects may hold references to earlier ones.
    while (!owned_.empty()) owned_.pop_back();
  }

  template <class Interface, class Concrete = Interface>
  void BindSingle(std::type_identity_t<Factory<Concrete>> factory) {
    AddSingle<Interface, Concrete>(std::move(factory), Lifetime::Single, "");
  }

  template <class Interface, class Concrete = Interface>
  void BindSingleOnEngineObject(std::string objectName, std::type_identity_t<Factory<Concrete>> factory) {
    AddSingle<Interface, Concrete>(std::move(factory), Lifetime::SingleOnEngineObject, std::move(objectName));
  }

  // Resolving Interface yields the single registered under Registered.
  template <class Interface, class Registered>
  void BindAlias() {
    Binding binding;
    binding.lifetime = Lifetime::Single;
    binding.resolve = [](Container& c) -> void* {
      Interface* result = &c.Resolve<Registered>();
      return result;
    };
    binding.isCreated = [](const Container& c) { return c.IsCreated<Registered>(); };
    Insert<Interface>(std::move(binding));
  }

  // An object that exists outside the container (not owned).
  template <class Interface>
  void BindInstance(Interface& instance) {
    Binding binding;
    binding.lifetime = Lifetime::Instance;
    binding.resolve = [&instance](Container&) -> void* { return &instance; };
    binding.isCreated = [](const Container&) { return true; };
    Insert<Interface>(std::move(binding));
  }

  template <class Interface, class Concrete = Interface>
  void BindTransient(std::type_identity_t<Factory<Concrete>> factory) {
    Binding binding;
    binding.lifetime = Lifetime::Transient;
    binding.transient = Factory<Interface>(
        [factory = std::move(factory)](Container& c) -> std::unique_ptr<Interface> { return factory(c); });
    Insert<Interface>(std::move(binding));
  }

  template <class Interface>
  Interface& Resolve() {
    Binding& binding = Require<Interface>();
    if (binding.lifetime == Lifetime::Transient) {
      throw CompositionError(TypeName<Interface>() + " is transient; use Make");
    }
    return *static_cast<Interface*>(binding.resolve(*this));
  }

  template <class Interface>
  std::unique_ptr<Interface> Make() {
    Binding& binding = Require<Interface>();
    if (binding.lifetime != Lifetime::Transient) {
      throw CompositionError(TypeName<Interface>() + " is not transient; use Resolve");
    }
    return std::any_cast<Factory<Interface>&>(binding.transient)(*this);
  }

  template <class Interface>
  bool IsBound() const {
    return bindings_.contains(typeid(Interface));
  }

  template <class Interface>
  bool IsCreated() const {
    auto it = bindings_.find(typeid(Interface));
    return it != bindings_.end() && it->second.isCreated && it->second.isCreated(*this);
  }

  template <class Interface>
  Lifetime LifetimeOf() const {
    auto it = bindings_.find(typeid(Interface));
    if (it == bindings_.end()) throw CompositionError("No registration for " + TypeName<Interface>());
    return it->second.lifetime;
  }

  // Start-up role: resolved by Start(), then Initialize() is called.
  template <class Registered>
  void AddStartupEntry() {
    startupEntries_.push_back([](Container& c) -> IInitializable* { return &c.Resolve<Registered>(); });
  }

  // Per-frame role: resolved by Start(), OnFrame() called on each Tick().
  template <class Registered>
  void AddPerFrameEntry() {
    perFrameFactories_.push_back([](Container& c) -> IPerFrame* { return &c.Resolve<Registered>(); });
  }

  void SetEngineObjectHook(EngineObjectHook hook) { engineObjectHook_ = std::move(hook); }

  // Creates the start-up and per-frame entries (start-up first, in
  // registration order), then initialises the start-up entries.
  void Start() {
    std::vector<IInitializable*> startup;
    for (auto& entry : startupEntries_) startup.push_back(entry(*this));
    for (auto& entry : perFrameFactories_) perFrame_.push_back(entry(*this));
    for (auto* entry : startup) entry->Initialize();
  }

  void Tick() {
    for (auto* entry : perFrame_) entry->OnFrame();
  }

 private:
  struct Binding {
    Lifetime lifetime = Lifetime::Single;
    std::function<void*(Container&)> resolve;
    std::function<bool(const Container&)> isCreated;
    std::any transient;
  };

  template <class Interface, class Concrete>
  void AddSingle(Factory<Concrete> factory, Lifetime lifetime, std::string objectName) {
    struct Slot {
      Interface* instance = nullptr;
      bool creating = false;
    };
    auto slot = std::make_shared<Slot>();
    Binding binding;
    binding.lifetime = lifetime;
    binding.resolve = [slot, factory = std::move(factory), lifetime, objectName](Container& c) -> void* {
      if (slot->instance) return slot->instance;
      if (slot->creating) throw CompositionError("Cyclic dependency while creating " + TypeName<Interface>());
      slot->creating = true;
      std::unique_ptr<Concrete> created;
      try {
        created = factory(c);
      } catch (...) {
        slot->creating = false;
        throw;
      }
      slot->creating = false;
      if (!created) throw CompositionError("Factory of " + TypeName<Interface>() + " returned nothing");
      slot->instance = created.get();
      c.owned_.push_back(std::shared_ptr<Concrete>(std::move(created)));
      if (lifetime == Lifetime::SingleOnEngineObject && c.engineObjectHook_) {
        c.engineObjectHook_(objectName, typeid(Concrete));
      }
      return slot->instance;
    };
    binding.isCreated = [slot](const Container&) { return slot->instance != nullptr; };
    Insert<Interface>(std::move(binding));
  }

  template <class Interface>
  void Insert(Binding binding) {
    auto [it, inserted] = bindings_.try_emplace(typeid(Interface), std::move(binding));
    if (!inserted) throw CompositionError(TypeName<Interface>() + " is registered twice");
  }

  template <class Interface>
  Binding& Require() {
    auto it = bindings_.find(typeid(Interface));
    if (it == bindings_.end()) throw CompositionError("No registration for " + TypeName<Interface>());
    return it->second;
  }

  std::unordered_map<std::type_index, Binding> bindings_;
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<std::function<IInitializable*(Container&)>> startupEntries_;
  std::vector<std::function<IPerFrame*(Container&)>> perFrameFactories_;
  std::vector<IPerFrame*> perFrame_;
  EngineObjectHook engineObjectHook_;
};

}  // namespace engine
