// BaseStateWithAssets: the base of the game states that load assets. It
// records the keys the state loaded and the copies it made from them, so
// that Exit can destroy the copies (ReleaseAssetInstances) and Unload can
// release the keys (UnloadLoadedAssets). A state may only copy or read keys
// it loaded itself, even when another state has them cached.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/IAssetProvider.h"
#include "signals/interfaces/IGameState.h"

class BaseStateWithAssets : public IGameState {
 public:
  // Keys this state has recorded, in the order recorded.
  std::vector<std::string> RecordedKeys() const;
  // Copies this state made from the key (empty if none or not recorded).
  std::vector<engine::SceneObject*> CopiesOf(const std::string& key) const;

 protected:
  explicit BaseStateWithAssets(IAssetProvider& assetProvider) : _assetProvider(assetProvider) {}

  engine::Routine LoadAssets(std::vector<std::string> keys);
  engine::Routine LoadAsset(std::string key);
  // Raises NotLoadedException unless this state recorded the key.
  engine::SceneObject* GetAssetInstance(const std::string& key);
  template <class T>
  std::shared_ptr<T> GetAsset(const std::string& key) const {
    if (!Find(key)) throw NotLoadedException(key);
    return _assetProvider.GetAsset<T>(key);
  }
  void ReleaseAssetInstance(engine::SceneObject* copy);
  void ReleaseAssetInstances();
  void UnloadLoadedAssets();

  IAssetProvider& _assetProvider;

 private:
  using Copies = std::vector<engine::SceneObject*>;
  const Copies* Find(const std::string& key) const;
  void Record(const std::string& key);

  // Key -> copies, in the order the keys were recorded.
  std::vector<std::pair<std::string, Copies>> _loadedObjects;
};
