/*
 * Maps component names to factories, and where known to a C++ type and a type test, in one table
 * shared by the whole process. The first call of any kind builds the table with the engine's
 * components and declares their events; later registrations add to it or replace entries. Each
 * lookup holds the mutex only while reading the table, and factories and type tests run after it
 * is released.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/assets/Operations.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// A factory-only registration leaves type empty and match null; such a name can be created, but
// TypeOf and FindOn give nothing for it.
struct Entry {
  ComponentRegistry::Factory factory;
  std::optional<std::type_index> type;
  ComponentRegistry::Match match = nullptr;
};

struct Table {
  std::mutex mutex;
  std::map<std::string, Entry> entries;
};

template <class T>
void Add(Table& table, const char* name) {
  // The test uses dynamic_cast, so an object of a class derived from T also matches.
  table.entries[name] = {[] { return std::make_unique<T>(); }, typeid(T),
                         [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }};
}

Table& Factories() {
  // Built once, under the language's guard for static locals. The table is never deleted, so it
  // stays usable while other static objects are being destroyed at exit.
  static Table* table = [] {
    auto* t = new Table;
    Add<Canvas>(*t, "Canvas");
    Add<CanvasGroup>(*t, "CanvasGroup");
    Add<Image>(*t, "Image");
    Add<Text>(*t, "Text");
    Add<RectMask>(*t, "RectMask");
    Add<SpriteRenderer>(*t, "SpriteRenderer");
    Add<Camera>(*t, "Camera");
    Add<BoxCollider2D>(*t, "BoxCollider2D");
    Add<Button>(*t, "Button");
    Add<Toggle>(*t, "Toggle");
    Add<ToggleGroup>(*t, "ToggleGroup");
    Add<Slider>(*t, "Slider");
    Add<InputField>(*t, "InputField");
    Add<ScrollRect>(*t, "ScrollRect");
    Add<HorizontalLayoutGroup>(*t, "HorizontalLayoutGroup");
    Add<VerticalLayoutGroup>(*t, "VerticalLayoutGroup");
    Add<LayoutElement>(*t, "LayoutElement");
    Add<ContentSizeFitter>(*t, "ContentSizeFitter");
    Add<ParticleSystem>(*t, "ParticleSystem");
    // The template fields that bind the controls' events (content/README.md, Bindings).
    Operations<Button>::DeclareEvent("onClick", &Button::Clicked);
    // The same field name can serve several controls because each declaration goes through its own
    // component type.
    Operations<Toggle>::DeclareEvent("onValueChanged", &Toggle::ValueChanged);
    Operations<Slider>::DeclareEvent("onValueChanged", &Slider::ValueChanged);
    Operations<InputField>::DeclareEvent("onValueChanged", &InputField::ValueChanged);
    Operations<InputField>::DeclareEvent("onEndEdit", &InputField::EditEnded);
    return t;
  }();
  return *table;
}

}  // namespace

void ComponentRegistry::Register(const std::string& name, Factory factory) {
  auto& table = Factories();
  std::lock_guard lock(table.mutex);
  // Replaces an existing entry of that name, built-in ones included, since Factories has already
  // filled the table. Any earlier type is dropped with it.
  table.entries[name] = {std::move(factory), std::nullopt, nullptr};
}

void ComponentRegistry::RegisterType(const std::string& name, Factory factory, std::type_index type, Match match) {
  auto& table = Factories();
  std::lock_guard lock(table.mutex);
  table.entries[name] = {std::move(factory), type, match};
}

bool ComponentRegistry::Has(const std::string& name) {
  auto& table = Factories();
  std::lock_guard lock(table.mutex);
  return table.entries.contains(name);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  // Copied out so that the component's constructor runs without the lock and may itself use the
  // registry.
  Factory factory;
  {
    auto& table = Factories();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(name);
    if (it == table.entries.end()) return nullptr;
    factory = it->second.factory;
  }
  return factory();
}

std::optional<std::type_index> ComponentRegistry::TypeOf(const std::string& name) {
  auto& table = Factories();
  std::lock_guard lock(table.mutex);
  auto it = table.entries.find(name);
  // Empty in two cases: the name is unknown, or it was registered by a factory alone.
  return it == table.entries.end() ? std::nullopt : it->second.type;
}

Component* ComponentRegistry::FindOn(const SceneObject& object, const std::string& name) {
  Match match = nullptr;
  {
    auto& table = Factories();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(name);
    if (it != table.entries.end()) match = it->second.match;
  }
  if (!match) return nullptr;
  // Follows the order of Components(), so with two matching components the earlier one is
  // returned.
  for (const auto& component : object.Components()) {
    if (match(*component)) return component.get();
  }
  return nullptr;
}

}  // namespace engine
