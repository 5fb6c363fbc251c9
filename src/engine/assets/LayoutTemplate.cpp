/*
 * Checks a JSON tree of object nodes when it is parsed, then builds live scene objects from it as
 * often as asked. Parse runs CheckNode over the tree, which also gathers the asset keys that
 * become the dependency list; those assets must be handed in through ResolveDependency before
 * Instantiate can find them. Instantiate drives one Instantiation, which creates objects depth
 * first, reads their component fields and holds deferred reference lookups back until its copy is
 * complete. A nested template gets an inner Instantiation with its own root and queue, while
 * errors and component type names go to the outermost one. Finish closes the build there.
 */
#include "engine/assets/LayoutTemplate.h"

#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/TemplateBindings.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// "template" is absent because CheckNode hands such a node to CheckNestedNode before it compares
// keys.
const std::set<std::string, std::less<>> NodeKeys{"name",     "active", "layer",      "position", "scale",
                                                  "rotation", "rect",   "components", "children"};
// A nested template's node: the object properties, without components or children.
const std::set<std::string, std::less<>> NestedNodeKeys{"name",     "template", "overrides", "active", "layer",
                                                        "position", "scale",    "rotation",  "rect"};
// What an override may set besides component fields.
const std::set<std::string, std::less<>> OverrideKeys{"active", "layer", "position", "scale", "rotation", "rect"};
const std::set<std::string, std::less<>> RectKeys{"anchorMin",        "anchorMax", "pivot",
                                                  "anchoredPosition", "sizeDelta", "stretch"};

// Walks the value to any depth. Only an object whose single member is a string "asset" counts as a
// reference: {"asset": "a"} adds a, while {"asset": "a", "x": 1} is searched like any other object
// and adds nothing. The set drops duplicates.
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

// The object properties a node, a nested template's node and an override
// may set; the message of the first fault, empty when there is none.
std::string CheckProperties(const nlohmann::json& node) {
  // Vectors are not looked at here: a one-element "position", for example, passes and is reported
  // by ReadVector during the build.
  if (node.contains("active") && !node["active"].is_boolean()) return "\"active\" must be true or false";
  if (node.contains("layer") && !node["layer"].is_string()) return "\"layer\" must be a layer name";
  if (node.contains("rect")) {
    const auto& rect = node["rect"];
    if (!rect.is_object()) return "\"rect\" must be an object";
    for (auto it = rect.begin(); it != rect.end(); ++it) {
      if (!RectKeys.contains(it.key())) return "unknown rect key \"" + it.key() + "\"";
    }
  }
  return {};
}

bool CheckNestedNode(const nlohmann::json& node, const std::string& path, std::set<std::string>& keys,
                     std::string* error);

// Depth-first check that stops at the first fault. `path` names the ancestors and is empty for the
// root, so a child Title of the root Main is reported as /Main/Title. `keys` may be partly filled
// on failure, and `error` may be null.
bool CheckNode(const nlohmann::json& node, const std::string& path, std::set<std::string>& keys, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = path + ": " + message;
    return false;
  };
  if (!node.is_object()) return fail("an object node must be a JSON object");
  // Comes before the name check because a nested node may leave its name out.
  if (node.contains("template")) return CheckNestedNode(node, path, keys, error);
  if (!node.contains("name") || !node["name"].is_string()) return fail("needs a \"name\" string");
  const std::string here = path + "/" + node["name"].get<std::string>();
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!NodeKeys.contains(it.key())) {
      if (error) *error = here + ": unknown key \"" + it.key() + "\"";
      return false;
    }
  }
  if (auto fault = CheckProperties(node); !fault.empty()) return fail(fault);
  if (node.contains("components")) {
    if (!node["components"].is_array()) return fail("\"components\" must be a list");
    for (const auto& component : node["components"]) {
      if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        if (error) *error = here + ": every component needs a \"type\"";
        return false;
      }
      const std::string type = component["type"];
      // A component type has to be registered before a template using it is parsed; otherwise the
      // whole template is refused.
      if (!ComponentRegistry::Has(type)) {
        if (error) *error = here + ": unknown component type \"" + type + "\"";
        return false;
      }
      std::string bindingError;
      if (!TemplateBindings::Check(type, component, &bindingError)) {
        if (error) *error = here + ": " + bindingError;
        return false;
      }
      // Assets named in component fields become dependencies, so that FindAsset can serve them
      // from this template when the fields are read.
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

// A node that is a copy of another template:
//   {"name": ..., "template": {"asset": key}, "overrides": {path: changes}, properties...}
// The template's structure is checked when it loads itself (it is a
// dependency); here only the node and the shape of its overrides.
bool CheckNestedNode(const nlohmann::json& node, const std::string& path, std::set<std::string>& keys,
                     std::string* error) {
  const auto& reference = node["template"];
  // With the exact shape enforced here, BuildNested can take the key without checking it again.
  if (!reference.is_object() || reference.size() != 1 || !reference.contains("asset") ||
      !reference["asset"].is_string()) {
    if (error) *error = path + ": \"template\" must be {\"asset\": key}";
    return false;
  }
  const std::string key = reference["asset"];
  if (node.contains("name") && !node["name"].is_string()) {
    if (error) *error = path + ": \"name\" must be a string";
    return false;
  }
  // A node without a name is reported under its template key. The built object is not named that
  // way: it takes the name of the nested template's root.
  const std::string here = path + "/" + node.value("name", key);
  auto fail = [&](const std::string& message) {
    if (error) *error = here + ": " + message;
    return false;
  };
  for (auto it = node.begin(); it != node.end(); ++it) {
    // Tested ahead of the general key check. Neither key is in NestedNodeKeys, so they would
    // otherwise get the less helpful "unknown key" message.
    if (it.key() == "components" || it.key() == "children") {
      return fail("a copy of " + key + " has no \"" + it.key() +
                  "\" of its own; change its objects through \"overrides\"");
    }
    if (!NestedNodeKeys.contains(it.key())) return fail("unknown key \"" + it.key() + "\"");
  }
  if (auto fault = CheckProperties(node); !fault.empty()) return fail(fault);
  keys.insert(key);
  if (!node.contains("overrides")) return true;
  const auto& overrides = node["overrides"];
  if (!overrides.is_object()) return fail("\"overrides\" must be an object of child path -> changes");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string target = "override '" + it.key() + "'";
    if (!it->is_object()) return fail(target + " must be an object");
    if (auto fault = CheckProperties(*it); !fault.empty()) return fail(target + ": " + fault);
    for (auto change = it->begin(); change != it->end(); ++change) {
      // What is not an object property has to be a registered component type. An override cannot
      // rename its target, for instance: "name" is not in OverrideKeys and so falls through to the
      // type test.
      if (OverrideKeys.contains(change.key())) continue;
      if (!ComponentRegistry::Has(change.key())) {
        return fail(target + ": \"" + change.key() + "\" is neither an object property nor a component type");
      }
      if (!change->is_object()) return fail(target + ": the fields of " + change.key() + " must be an object");
      if (change->contains("type")) return fail(target + ": the component type is the key, not a \"type\" field");
      if (std::string bindingError; !TemplateBindings::Check(change.key(), *change, &bindingError)) {
        return fail(target + ": " + bindingError);
      }
    }
    // Assets named by an override are dependencies of this template, not of the nested one,
    // because ApplyOverrides reads the values with this template's context.
    CollectAssetKeys(*it, keys);
  }
  return true;
}

// Builds one copy of a template. A nested template's copy is built by an
// Instantiation of its own under the outer one: its references resolve
// within its own root as soon as it is built, while the outermost one
// collects the errors and finishes the whole copy (injection, life cycle).
class Instantiation final : public FieldContext {
 public:
  // The label grows with nesting and prefixes messages: template b nested in a is reported as "a >
  // b".
  Instantiation(const LayoutTemplate& layout, Scene& scene, Instantiation* outer = nullptr)
      : layout_(layout),
        scene_(scene),
        outer_(outer),
        label_(outer ? outer->label_ + " > " + layout.Key() : layout.Key()) {}

  // `name` given: the root's name instead of the node's.
  SceneObject& Build(const nlohmann::json& node, SceneObject* parent, const std::string* name = nullptr) {
    if (node.contains("template")) return BuildNested(node, parent, name);
    SceneObject& object = scene_.CreateObject(name ? *name : node["name"].get<std::string>());
    // Each object enters construction before it gets a parent or components, so the life cycle
    // cannot start on a half-built copy. Finish ends construction once, from the outermost root.
    scene_.BeginConstruction(object);
    if (parent) object.SetParent(parent);
    ApplyProperties(object, node);
    if (node.contains("components")) {
      for (const auto& fields : node["components"]) {
        const std::string type = fields["type"];
        auto component = ComponentRegistry::Create(type);
        // One component that cannot be created is recorded as an error; the node's other
        // components and children are still built.
        if (!component) {
          Error(object.Path() + ": unknown component type \"" + type + "\"");
          continue;
        }
        Component& added = object.Attach(std::move(component));
        // Stored in the outermost Instantiation because overrides at an outer level look
        // components up after the inner Instantiation that made them is gone.
        Top().typeNames_[&added] = type;
        readers_.emplace_back(fields, *this, Where(object) + ", component " + type);
        FieldReader& reader = readers_.back();
        added.ReadFields(reader);
        TemplateBindings::Bind(added, type, reader, *this);
        // Asked only after ReadFields and Bind have both had the reader, so that a field used by
        // either one is not reported as unknown.
        for (const auto& unread : reader.UnreadFields()) reader.Error(unread, "no such field");
      }
    }
    if (node.contains("children")) {
      for (const auto& child : node["children"]) Build(child, &object);
    }
    return object;
  }

  // Runs the lookups queued while fields were read. They have to wait until now because a field
  // may name an object that is built later than its own. `root_` is set first, since ResolvePath
  // finds nothing without it. A queued callback must not call Defer itself: growing the vector
  // would invalidate this loop.
  void ResolveReferences(SceneObject& root) {
    root_ = &root;
    for (auto& resolve : deferred_) resolve();
    deferred_.clear();
  }

  // Called on the outermost Instantiation only. References are resolved before injection, and
  // injection comes before construction ends, so components start with both in place. A null
  // container skips injection.
  void Finish(SceneObject& root, Container* container) {
    ResolveReferences(root);
    if (container) {
      for (auto* component : root.GetComponentsInChildren<Component>(true)) component->Inject(*container);
    }
    // Logging waits until here so that errors from nested copies and from deferred lookups are
    // included. They do not cancel the build: the caller still gets the root.
    for (const auto& message : errors_) Log::Error(message);
    scene_.EndConstruction(root);
  }

  // Yields null until ResolveReferences has set the root, so a path lookup has to go through
  // Defer.
  SceneObject* ResolvePath(std::string_view path) override { return root_ ? root_->FindChild(path) : nullptr; }
  std::shared_ptr<Asset> FindAsset(const std::string& key) override { return layout_.Dependency(key); }
  void Defer(std::function<void()> resolve) override { deferred_.push_back(std::move(resolve)); }
  void Error(const std::string& message) override { Top().errors_.push_back(message); }

 private:
  // Climbs to the Instantiation without an outer one. Its `errors_` and `typeNames_` serve the
  // whole copy; those of inner ones stay empty.
  Instantiation& Top() { return outer_ ? outer_->Top() : *this; }

  std::string Where(const SceneObject& object) const { return "Template " + label_ + ", object " + object.Path(); }

  // The node's own properties; those it leaves out keep their values.
  void ApplyProperties(SceneObject& object, const nlohmann::json& node) {
    if (node.contains("active")) object.SetActive(node["active"].get<bool>());
    if (node.contains("layer")) object.SetLayer(node["layer"].get<std::string>());
    // Follows the layer because ApplyRect moves an object still on the default layer to the UI
    // layer, and must see the layer the node chose.
    if (node.contains("rect")) ApplyRect(object, node["rect"]);
    Vector3 v;
    if (ReadVector(node, "position", v)) object.SetLocalPosition(v);
    // A single number applies to all three axes: 2 gives {2, 2, 2}.
    if (node.contains("scale")) {
      if (node["scale"].is_number()) {
        const float s = node["scale"].get<float>();
        object.SetLocalScale({s, s, s});
      } else if (ReadVector(node, "scale", v)) {
        object.SetLocalScale(v);
      }
    }
    if (node.contains("rotation") && node["rotation"].is_number()) object.SetLocalRotation(node["rotation"]);
  }

  // A copy of another template: its root takes the node's name and
  // properties, then the overrides change objects inside it. `name` given:
  // this node is the root of a copy itself and is named by its user.
  SceneObject& BuildNested(const nlohmann::json& node, SceneObject* parent, const std::string* name) {
    const std::string key = node["template"]["asset"];
    // The cast gives null both for a missing dependency and for an asset of another kind, so one
    // message covers the two.
    auto nested = std::dynamic_pointer_cast<const LayoutTemplate>(layout_.Dependency(key));
    // A name passed in wins over the node's own. The pointer refers to the string inside the JSON
    // document; a get by value would leave it pointing at a destroyed temporary.
    if (!name && node.contains("name")) name = &node["name"].get_ref<const std::string&>();
    std::string fault;
    if (!nested) {
      fault = "the nested template " + key + " is missing or not a template";
    } else if (Includes(*nested)) {
      // Loading refuses cycles; this guards templates put together by hand.
      fault = "the nested template " + key + " includes itself";
    }
    if (!fault.empty()) {
      // Build has to return an object, so an empty one takes the copy's place and the rest of the
      // outer template is still built. The node's properties and overrides are not applied to it.
      SceneObject& placeholder = scene_.CreateObject(name ? *name : key);
      scene_.BeginConstruction(placeholder);
      if (parent) placeholder.SetParent(parent);
      Error(Where(placeholder) + ": " + fault);
      return placeholder;
    }
    Instantiation inner(*nested, scene_, this);
    SceneObject& root = inner.Build(nested->RootNode(), parent, name);
    // Done before the overrides are read. A lookup deferred by an override waits in this
    // Instantiation's queue and runs later, so it has the last word over the nested template's own
    // reference. It also has to happen before `inner` and its queue are destroyed on return.
    inner.ResolveReferences(root);
    // Applied after the nested root has set its own properties, so the values given on this node
    // replace them.
    ApplyProperties(root, node);
    if (node.contains("overrides")) ApplyOverrides(root, node["overrides"], key);
    return root;
  }

  // Compares addresses along the chain of outer Instantiations. If a nests b and b nests a,
  // building the second a finds the first and stops what would be endless recursion. Two copies of
  // one template side by side are not a cycle, since siblings are not in the chain.
  bool Includes(const LayoutTemplate& layout) const {
    return &layout == &layout_ || (outer_ && outer_->Includes(layout));
  }

  // Override values are read as if written in this template: references
  // from its root, assets loaded with it.
  void ApplyOverrides(SceneObject& root, const nlohmann::json& overrides, const std::string& key) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      SceneObject* target = root.FindChild(it.key());
      // Parsing tests only the shape of an override, so a path that leads nowhere first shows up
      // here. It is recorded and the remaining overrides still apply.
      if (!target) {
        Error(Where(root) + ", override '" + it.key() + "': no object at that path in " + key);
        continue;
      }
      ApplyProperties(*target, *it);
      for (auto change = it->begin(); change != it->end(); ++change) {
        if (OverrideKeys.contains(change.key())) continue;
        const std::string& type = change.key();
        const std::string where = Where(*target) + ", override of component " + type;
        Component* component = FindComponent(*target, type);
        if (!component) {
          Error(where + ": the object has no such component");
          continue;
        }
        readers_.emplace_back(*change, *this, where);
        FieldReader& reader = readers_.back();
        component->ReadFields(reader);
        TemplateBindings::Bind(*component, type, reader, *this);
        for (const auto& unread : reader.UnreadFields()) reader.Error(unread, "no such field");
      }
    }
  }

  // The first component the templates gave the object under that type name.
  Component* FindComponent(SceneObject& object, const std::string& type) {
    const auto& names = Top().typeNames_;
    // When an object has two components of one type, only the first can be overridden. Components
    // that Build did not attach are not in the table and are passed over.
    for (const auto& component : object.Components()) {
      auto it = names.find(component.get());
      if (it != names.end() && it->second == type) return component.get();
    }
    return nullptr;
  }

  // True only when `out` was written. A missing key is a silent false, a malformed value a
  // recorded error. A missing third number becomes 0, so a position of [3, 4] gives {3, 4, 0}.
  bool ReadVector(const nlohmann::json& node, const char* key, Vector3& out) {
    if (!node.contains(key)) return false;
    const auto& j = node[key];
    if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() || !j[1].is_number()) {
      Error("Template " + label_ + ": \"" + key + "\" must be [x, y] or [x, y, z]");
      return false;
    }
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
  }
  void ApplyRect(SceneObject& object, const nlohmann::json& rect) {
    RectTransform& r = object.EnsureRect();
    if (object.Layer() == Layers::Default) object.SetLayer(Layers::UI);
    // An absent key leaves the current value alone, so an override can change one part of a rect
    // and keep the others.
    auto read = [&](const char* key, Vector2& out) {
      if (!rect.contains(key)) return;
      const auto& j = rect[key];
      if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
      } else {
        Error(Where(object) + ": rect \"" + key + "\" must be [x, y]");
      }
    };
    // Runs before the individual values so that those given in the same rect are laid over the
    // stretched state instead of being replaced by it.
    if (rect.value("stretch", false)) r.Stretch();
    read("anchorMin", r.anchorMin);
    read("anchorMax", r.anchorMax);
    read("pivot", r.pivot);
    read("anchoredPosition", r.anchoredPosition);
    read("sizeDelta", r.sizeDelta);
  }

  const LayoutTemplate& layout_;
  Scene& scene_;
  // Null for the outermost Instantiation.
  Instantiation* outer_ = nullptr;
  std::string label_;  // the template's key, after those it is nested in
  SceneObject* root_ = nullptr;
  // A deque because adding at the end leaves references to existing elements valid; a vector would
  // move the readers while deferred callbacks may still refer to them.
  std::deque<FieldReader> readers_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> errors_;
  // Template type names of the components made, for overrides to find them.
  std::map<const Component*, std::string> typeNames_;
};

}  // namespace

// Nothing is created until the whole tree has passed. The result lists its dependency keys sorted
// and without duplicates, but holds none of the assets yet.
std::shared_ptr<LayoutTemplate> LayoutTemplate::Parse(nlohmann::json document, std::string* error) {
  if (!document.is_object() || !document.contains("root")) {
    if (error) *error = "a template is an object with a \"root\" node";
    return nullptr;
  }
  std::set<std::string> keys;
  if (!CheckNode(document["root"], "", keys, error)) return nullptr;
  auto layout = std::make_shared<LayoutTemplate>();
  // Moved only after the check, which reads the document in place.
  layout->document_ = std::move(document);
  layout->dependencyKeys_.assign(keys.begin(), keys.end());
  return layout;
}

AssetReadResult LayoutTemplate::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {nullptr, "cannot read " + file.string()};
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next, instead of being thrown.
  auto document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) return {nullptr, file.filename().string() + " is not valid JSON"};
  std::string error;
  auto layout = Parse(std::move(document), &error);
  if (!layout) return {nullptr, file.filename().string() + ": " + error};
  return {layout, {}};
}

// Null when nothing has been resolved under the key; FindAsset and BuildNested both depend on that
// answer.
std::shared_ptr<Asset> LayoutTemplate::Dependency(const std::string& key) const {
  auto it = dependencies_.find(key);
  return it == dependencies_.end() ? nullptr : it->second;
}

std::vector<std::string> LayoutTemplate::DependencyKeys() const { return dependencyKeys_; }

// A second call for the same key replaces the asset, and copies built afterwards use the new one.
void LayoutTemplate::ResolveDependency(const std::string& key, std::shared_ptr<Asset> asset) {
  dependencies_[key] = std::move(asset);
}

// The state of a build lives in the local Instantiation, so the template stays unchanged and can
// be instantiated repeatedly. References are resolved and construction has ended by the time the
// root is returned.
SceneObject& LayoutTemplate::Instantiate(Scene& scene, SceneObject* parent, Container* container) const {
  Instantiation instantiation(*this, scene);
  SceneObject& root = instantiation.Build(RootNode(), parent);
  instantiation.Finish(root, container);
  return root;
}

}  // namespace engine
