// IAssetProvider: loads assets by key into one shared cache (no reference
// counts), hands out cached assets and live copies of templates, and
// releases both. Loads are routines that wait for the loader without
// blocking the frame loop.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/NotLoadedException.h"
#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneForward.h"
#include "engine/util/TypeName.h"

class IAssetProvider {
 public:
  virtual ~IAssetProvider() = default;

  virtual engine::Routine Initialize() = 0;
  virtual bool IsLoaded(const std::string& key) const = 0;
  virtual engine::Routine LoadAsset(std::string key) = 0;
  virtual engine::Routine LoadAssets(std::vector<std::string> keys) = 0;
  // Raises NotLoadedException when the key is not cached.
  virtual std::shared_ptr<engine::Asset> GetAsset(const std::string& key) const = 0;
  // A new live copy of a cached template (an empty object for other kinds);
  // raises NotLoadedException when the key is not cached.
  virtual engine::SceneObject* GetAssetInstance(const std::string& key) = 0;
  virtual bool ReleaseInstances(const std::vector<engine::SceneObject*>& copies) = 0;
  // False when the copy no longer exists.
  virtual bool ReleaseInstance(engine::SceneObject* copy) = 0;
  // False when the key was not cached.
  virtual bool ReleaseAsset(const std::string& key) = 0;
  virtual bool ReleaseAssets(const std::vector<std::string>& keys) = 0;

  // The cached asset as T; a cached asset of another type is a type error.
  template <class T>
  std::shared_ptr<T> GetAsset(const std::string& key) const {
    auto asset = std::dynamic_pointer_cast<T>(GetAsset(key));
    if (!asset) throw std::logic_error("Asset " + key + " is not a " + engine::TypeName<T>());
    return asset;
  }
};
