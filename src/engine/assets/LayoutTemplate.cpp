#include "engine/assets/LayoutTemplate.h"

#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

const std::set<std::string, std::less<>> NodeKeys{"name",     "active", "layer",      "position", "scale",
                                                  "rotation", "rect",   "components", "children"};
const std::set<std::string, std::less<>> RectKeys{"anchorMin",        "anchorMax", "pivot",
                                                  "anchoredPosition", "sizeDelta", "stretch"};

void CollectAssetKeys(const nlohmann::json& value, std::set<std::string>& keys) {
  if (value.is_object()) {
    if (value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
      keys.insert(value["asset"].get<std::string>());
      return;
    }
    for (const auto& item : value) CollectAssetKeys(item, keys);
  } else if (value.is_array()) {
    for (const auto& item : value) CollectAssetKeys(item, keys);
  }
}

bool CheckNode(const nlohmann::json& node, const std::string& path, std::set<std::string>& keys, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = path + ": " + message;
    return false;
  };
  if (!node.is_object()) return fail("an object node must be a JSON object");
  if (!node.contains("name") || !node["name"].is_string()) return fail("needs a \"name\" string");
  const std::string here = path + "/" + node["name"].get<std::string>();
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!NodeKeys.contains(it.key())) {
      if (error) *error = here + ": unknown key \"" + it.key() + "\"";
      return false;
    }
  }
  if (node.contains("active") && !node["active"].is_boolean()) return fail("\"active\" must be true or false");
  if (node.contains("layer") && !node["layer"].is_string()) return fail("\"layer\" must be a layer name");
  if (node.contains("rect")) {
    const auto& rect = node["rect"];
    if (!rect.is_object()) return fail("\"rect\" must be an object");
    for (auto it = rect.begin(); it != rect.end(); ++it) {
      if (!RectKeys.contains(it.key())) return fail("unknown rect key \"" + it.key() + "\"");
    }
  }
  if (node.contains("components")) {
    if (!node["components"].is_array()) return fail("\"components\" must be a list");
    for (const auto& component : node["components"]) {
      if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        if (error) *error = here + ": every component needs a \"type\"";
        return false;
      }
      const std::string type = component["type"];
      if (!ComponentRegistry::Has(type)) {
        if (error) *error = here + ": unknown component type \"" + type + "\"";
        return false;
      }
      CollectAssetKeys(component, keys);
    }
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) {
      if (error) *error = here + ": \"children\" must be a list";
      return false;
    }
    for (const auto& child : node["children"]) {
      if (!CheckNode(child, here, keys, error)) return false;
    }
  }
  return true;
}

class Instantiation final : public FieldContext {
 public:
  Instantiation(const LayoutTemplate& layout, Scene& scene) : layout_(layout), scene_(scene) {}

  SceneObject& Build(const nlohmann::json& node, SceneObject* parent) {
    SceneObject& object = scene_.CreateObject(node["name"].get<std::string>());
    scene_.BeginConstruction(object);
    if (parent) object.SetParent(parent);
    object.SetActive(node.value("active", true));
    if (node.contains("layer")) object.SetLayer(node["layer"].get<std::string>());
    if (node.contains("rect")) ApplyRect(object, node["rect"]);
    Vector3 v;
    if (ReadVector(node, "position", v)) object.SetLocalPosition(v);
    if (node.contains("scale")) {
      if (node["scale"].is_number()) {
        const float s = node["scale"].get<float>();
        object.SetLocalScale({s, s, s});
      } else if (ReadVector(node, "scale", v)) {
        object.SetLocalScale(v);
      }
    }
    if (node.contains("rotation") && node["rotation"].is_number()) object.SetLocalRotation(node["rotation"]);
    if (node.contains("components")) {
      for (const auto& fields : node["components"]) {
        const std::string type = fields["type"];
        auto component = ComponentRegistry::Create(type);
        if (!component) {
          Error(object.Path() + ": unknown component type \"" + type + "\"");
          continue;
        }
        Component& added = object.Attach(std::move(component));
        readers_.emplace_back(fields, *this, Where(object) + ", component " + type);
        FieldReader& reader = readers_.back();
        added.ReadFields(reader);
        for (const auto& unread : reader.UnreadFields()) reader.Error(unread, "no such field");
      }
    }
    if (node.contains("children")) {
      for (const auto& child : node["children"]) Build(child, &object);
    }
    return object;
  }

  void Finish(SceneObject& root, Container* container) {
    root_ = &root;
    for (auto& resolve : deferred_) resolve();
    if (container) {
      for (auto* component : root.GetComponentsInChildren<Component>(true)) component->Inject(*container);
    }
    for (const auto& message : errors_) Log::Error(message);
    scene_.EndConstruction(root);
  }

  SceneObject* ResolvePath(std::string_view path) override { return root_ ? root_->FindChild(path) : nullptr; }
  std::shared_ptr<Asset> FindAsset(const std::string& key) override { return layout_.Dependency(key); }
  void Defer(std::function<void()> resolve) override { deferred_.push_back(std::move(resolve)); }
  void Error(const std::string& message) override { errors_.push_back(message); }

 private:
  std::string Where(const SceneObject& object) const {
    return "Template " + layout_.Key() + ", object " + object.Path();
  }
  bool ReadVector(const nlohmann::json& node, const char* key, Vector3& out) {
    if (!node.contains(key)) return false;
    const auto& j = node[key];
    if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() || !j[1].is_number()) {
      Error("Template " + layout_.Key() + ": \"" + key + "\" must be [x, y] or [x, y, z]");
      return false;
    }
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
  }
  void ApplyRect(SceneObject& object, const nlohmann::json& rect) {
    RectTransform& r = object.EnsureRect();
    if (object.Layer() == Layers::Default) object.SetLayer(Layers::UI);
    auto read = [&](const char* key, Vector2& out) {
      if (!rect.contains(key)) return;
      const auto& j = rect[key];
      if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
      } else {
        Error(Where(object) + ": rect \"" + key + "\" must be [x, y]");
      }
    };
    if (rect.value("stretch", false)) r.Stretch();
    read("anchorMin", r.anchorMin);
    read("anchorMax", r.anchorMax);
    read("pivot", r.pivot);
    read("anchoredPosition", r.anchoredPosition);
    read("sizeDelta", r.sizeDelta);
  }

  const LayoutTemplate& layout_;
  Scene& scene_;
  SceneObject* root_ = nullptr;
  std::deque<FieldReader> readers_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> errors_;
};

}  // namespace

std::shared_ptr<LayoutTemplate> LayoutTemplate::Parse(nlohmann::json document, std::string* error) {
  if (!document.is_object() || !document.contains("root")) {
    if (error) *error = "a template is an object with a \"root\" node";
    return nullptr;
  }
  std::set<std::string> keys;
  if (!CheckNode(document["root"], "", keys, error)) return nullptr;
  auto layout = std::make_shared<LayoutTemplate>();
  layout->document_ = std::move(document);
  layout->dependencyKeys_.assign(keys.begin(), keys.end());
  return layout;
}

AssetReadResult LayoutTemplate::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {nullptr, "cannot read " + file.string()};
  std::stringstream text;
  text << in.rdbuf();
  auto document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) return {nullptr, file.filename().string() + " is not valid JSON"};
  std::string error;
  auto layout = Parse(std::move(document), &error);
  if (!layout) return {nullptr, file.filename().string() + ": " + error};
  return {layout, {}};
}

std::shared_ptr<Asset> LayoutTemplate::Dependency(const std::string& key) const {
  auto it = dependencies_.find(key);
  return it == dependencies_.end() ? nullptr : it->second;
}

std::vector<std::string> LayoutTemplate::DependencyKeys() const { return dependencyKeys_; }

void LayoutTemplate::ResolveDependency(const std::string& key, std::shared_ptr<Asset> asset) {
  dependencies_[key] = std::move(asset);
}

SceneObject& LayoutTemplate::Instantiate(Scene& scene, SceneObject* parent, Container* container) const {
  Instantiation instantiation(*this, scene);
  SceneObject& root = instantiation.Build(RootNode(), parent);
  instantiation.Finish(root, container);
  return root;
}

}  // namespace engine
