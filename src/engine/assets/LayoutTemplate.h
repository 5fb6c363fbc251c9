// LayoutTemplate: a screen or board element as data (a ".prefab" JSON file,
// format in content/README.md) that instantiates into live SceneObjects.
// Checked when loaded -- structure, component type names, the names in the
// controls' bindings (TemplateBindings) -- and the assets it names by key
// are loaded with it. Instantiate builds the copy, reads each component's
// fields, resolves references by child path, connects the bindings, runs
// the injection step (Component::Inject with the container) and only then
// starts the components' life cycle (Awake, OnEnable). Problems found while
// instantiating (unknown fields, broken references, missing binding
// targets) are logged as errors naming the template, object and field.
//
// A node may be a copy of another template ({"template": {"asset": key}})
// with overrides of its objects' properties and component fields. The
// nested template is a dependency, so it loads with the outer one and a
// cycle of templates fails the load; its references resolve within its own
// copy, those written in the overrides from the outer template's root. An
// override of a component runs its ReadFields again with only the
// override's fields, so ReadFields must leave the fields it is not given as
// they are. Two copies share nothing but the template they were made from.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReaders.h"

namespace engine {

class Container;
class Scene;
class SceneObject;

// An asset that needs other assets (by key) loaded with it.
class IAssetWithDependencies {
 public:
  virtual ~IAssetWithDependencies() = default;
  virtual std::vector<std::string> DependencyKeys() const = 0;
  virtual void ResolveDependency(const std::string& key, std::shared_ptr<Asset> asset) = 0;
};

class LayoutTemplate final : public Asset, public IAssetWithDependencies {
 public:
  // nullptr and a message when the document is not a valid template.
  static std::shared_ptr<LayoutTemplate> Parse(nlohmann::json document, std::string* error);
  static AssetReadResult Read(const std::filesystem::path& file);

  const nlohmann::json& RootNode() const { return document_["root"]; }
  std::shared_ptr<Asset> Dependency(const std::string& key) const;

  // The copy's root object; `parent` nullptr makes it a root (last place).
  // With a container, every component gets Inject(container) first.
  SceneObject& Instantiate(Scene& scene, SceneObject* parent = nullptr, Container* container = nullptr) const;

  std::vector<std::string> DependencyKeys() const override;
  void ResolveDependency(const std::string& key, std::shared_ptr<Asset> asset) override;

 private:
  nlohmann::json document_;
  std::vector<std::string> dependencyKeys_;
  std::map<std::string, std::shared_ptr<Asset>> dependencies_;
};

}  // namespace engine
