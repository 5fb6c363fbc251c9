// AddressedAssetProvider: the IAssetProvider on the engine's asset loader.
// One shared cache from key to loaded asset, without reference counts; live
// copies of templates are instantiated with injection from the container.
// A batch requests each of its keys once; a key that fails to load is
// logged the first time only, for the whole run.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/IAssetProvider.h"
#include "engine/assets/AssetLoader.h"

namespace engine {
class Container;
class Engine;
}  // namespace engine

class AddressedAssetProvider final : public IAssetProvider {
 public:
  AddressedAssetProvider(engine::Container& diContainer, engine::Engine& engine);

  engine::Routine Initialize() override;
  bool IsLoaded(const std::string& key) const override;
  engine::Routine LoadAsset(std::string key) override;
  engine::Routine LoadAssets(std::vector<std::string> keys) override;
  std::shared_ptr<engine::Asset> GetAsset(const std::string& key) const override;
  using IAssetProvider::GetAsset;
  engine::SceneObject* GetAssetInstance(const std::string& key) override;
  bool ReleaseInstances(const std::vector<engine::SceneObject*>& copies) override;
  bool ReleaseInstance(engine::SceneObject* copy) override;
  bool ReleaseAsset(const std::string& key) override;
  bool ReleaseAssets(const std::vector<std::string>& keys) override;

 private:
  // Steps 3 and 4 of a load: log a failure, or cache unless cached meanwhile.
  void Store(const std::string& key, const engine::AssetRequest& request);

  engine::Container& _diContainer;
  engine::Engine& engine_;
  std::map<std::string, std::shared_ptr<engine::Asset>> _preloadedObjects;
  std::set<std::string> failedKeys_;  // keys whose failure was logged
};
