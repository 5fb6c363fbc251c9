#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

struct Table {
  std::mutex mutex;
  std::map<std::string, ComponentRegistry::Factory> factories;
};

template <class T>
void Add(Table& table, const char* name) {
  table.factories[name] = [] { return std::make_unique<T>(); };
}

Table& Factories() {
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
    return t;
  }();
  return *table;
}

}  // namespace

void ComponentRegistry::Register(const std::string& name, Factory factory) {
  auto& table = Factories();
  std::lock_guard lock(table.mutex);
  table.factories[name] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& name) {
  auto& table = Factories();
  std::lock_guard lock(table.mutex);
  return table.factories.contains(name);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  Factory factory;
  {
    auto& table = Factories();
    std::lock_guard lock(table.mutex);
    auto it = table.factories.find(name);
    if (it == table.factories.end()) return nullptr;
    factory = it->second;
  }
  return factory();
}

}  // namespace engine
