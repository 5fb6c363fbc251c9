// FieldReader: how a component reads its fields from a layout template.
// Plain values (bool, numbers, strings, vectors as arrays, colours as
// "#rrggbb[aa]" or [r,g,b,a]) are read at once; references are written as
//   {"ref": "Panel/Button"}   an object, or a component on it, found by child
//                             path from the template's root ("" is the root)
//   {"asset": "UI/Art/Plane"} another asset (sprite, template, text) by key,
//                             loaded together with the template
// and are resolved once every object of the copy exists. Unknown fields,
// wrong types and unresolvable references are reported as errors naming the
// template, object and field.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// What the instantiator provides to field readers.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual SceneObject* ResolvePath(std::string_view path) = 0;
  virtual std::shared_ptr<Asset> FindAsset(const std::string& key) = 0;
  virtual void Defer(std::function<void()> resolve) = 0;
  virtual void Error(const std::string& message) = 0;
};

class FieldReader final {
 public:
  FieldReader(const nlohmann::json& fields, FieldContext& context, std::string where)
      : fields_(fields), context_(context), where_(std::move(where)) {}

  bool Has(std::string_view name) const { return fields_.contains(name); }
  const nlohmann::json* Raw(std::string_view name);

  template <class T>
  bool Read(std::string_view name, T& value) {
    const nlohmann::json* field = Raw(name);
    if (!field) return false;
    return Convert(*field, value, name);
  }

  // An enumeration written by name.
  template <class E>
  bool ReadEnum(std::string_view name, E& value, std::initializer_list<std::pair<std::string_view, E>> names) {
    return ReadEnumFrom(name, value, names);
  }
  // The same with a name table shared by several components.
  template <class E, size_t N>
  bool ReadEnum(std::string_view name, E& value, const std::array<std::pair<std::string_view, E>, N>& names) {
    return ReadEnumFrom(name, value, names);
  }

 private:
  template <class E, class Names>
  bool ReadEnumFrom(std::string_view name, E& value, const Names& names) {
    const nlohmann::json* field = Raw(name);
    if (!field) return false;
    if (field->is_string()) {
      for (const auto& [text, option] : names) {
        if (*field == text) {
          value = option;
          return true;
        }
      }
    }
    Error(name, "unknown value " + field->dump());
    return false;
  }

 public:
  // T is SceneObject or a component type found on the referenced object.
  template <class T>
  void Ref(std::string_view name, T*& target) {
    const nlohmann::json* field = Raw(name);
    if (!field) return;
    if (field->is_null()) {
      target = nullptr;
      return;
    }
    auto path = RefPath(*field, name);
    if (!path) return;
    context_.Defer([this, &target, path = *path, field = std::string(name)] { target = Resolve<T>(path, field); });
  }

  template <class T>
  void RefList(std::string_view name, std::vector<T*>& targets) {
    const nlohmann::json* field = Raw(name);
    if (!field) return;
    if (!field->is_array()) {
      Error(name, "expected a list of references");
      return;
    }
    targets.assign(field->size(), nullptr);
    for (size_t i = 0; i < field->size(); ++i) {
      auto path = RefPath((*field)[i], name);
      if (!path) continue;
      context_.Defer([this, &targets, i, path = *path, field = std::string(name)] {
        if (i < targets.size()) targets[i] = Resolve<T>(path, field);
      });
    }
  }

  template <class T>
  bool Asset(std::string_view name, std::shared_ptr<const T>& asset) {
    const nlohmann::json* field = Raw(name);
    if (!field) return false;
    return AssetValue(*field, name, asset);
  }

  // A list of {"asset": key} values (null entries stay empty).
  template <class T>
  bool AssetList(std::string_view name, std::vector<std::shared_ptr<const T>>& assets) {
    const nlohmann::json* field = Raw(name);
    if (!field) return false;
    if (!field->is_array()) {
      Error(name, "expected a list of {\"asset\": key}");
      return false;
    }
    assets.assign(field->size(), nullptr);
    bool all = true;
    for (size_t i = 0; i < field->size(); ++i) all = AssetValue((*field)[i], name, assets[i]) && all;
    return all;
  }

  // One {"asset": key} value found anywhere inside field `name` (records
  // and lists of a component's own format); null clears the asset.
  template <class T>
  bool AssetValue(const nlohmann::json& value, std::string_view name, std::shared_ptr<const T>& asset) {
    if (value.is_null()) {
      asset.reset();
      return true;
    }
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) {
      Error(name, "expected {\"asset\": key}");
      return false;
    }
    const std::string key = value["asset"];
    auto found = std::dynamic_pointer_cast<const T>(context_.FindAsset(key));
    if (!found) {
      Error(name, "asset " + key + " is missing or of another kind");
      return false;
    }
    asset = std::move(found);
    return true;
  }

  void Error(std::string_view field, const std::string& message) {
    context_.Error(where_ + ", field '" + std::string(field) + "': " + message);
  }
  // Fields present in the template that no Read asked for.
  std::vector<std::string> UnreadFields() const;

 private:
  template <class T>
  T* Resolve(const std::string& path, const std::string& field) {
    SceneObject* object = context_.ResolvePath(path);
    if (!object) {
      Error(field, "no object at path '" + path + "'");
      return nullptr;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
      return object;
    } else {
      T* component = object->GetComponent<T>();
      if (!component) Error(field, "object '" + path + "' has no such component");
      return component;
    }
  }
  std::optional<std::string> RefPath(const nlohmann::json& value, std::string_view name);

  bool Convert(const nlohmann::json& j, bool& v, std::string_view name);
  bool Convert(const nlohmann::json& j, int& v, std::string_view name);
  bool Convert(const nlohmann::json& j, float& v, std::string_view name);
  bool Convert(const nlohmann::json& j, double& v, std::string_view name);
  bool Convert(const nlohmann::json& j, std::string& v, std::string_view name);
  bool Convert(const nlohmann::json& j, Vector2& v, std::string_view name);
  bool Convert(const nlohmann::json& j, Vector3& v, std::string_view name);
  bool Convert(const nlohmann::json& j, Color& v, std::string_view name);
  bool Convert(const nlohmann::json& j, std::vector<std::string>& v, std::string_view name);
  bool Convert(const nlohmann::json& j, std::vector<float>& v, std::string_view name);
  bool Convert(const nlohmann::json& j, nlohmann::json& v, std::string_view name);

  const nlohmann::json& fields_;
  FieldContext& context_;
  std::string where_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace engine
