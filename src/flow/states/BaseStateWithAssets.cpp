/*
 * Tracks which asset keys a state has loaded and which copies it made from each. A key must be
 * recorded by a load before it can be copied. Copies have to be released before the keys are
 * unloaded, because unloading forgets the copies without releasing them.
 */
#include "flow/states/BaseStateWithAssets.h"

#include <algorithm>

std::vector<std::string> BaseStateWithAssets::RecordedKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, copies] : _loadedObjects) keys.push_back(key);
  return keys;
}

std::vector<engine::SceneObject*> BaseStateWithAssets::CopiesOf(const std::string& key) const {
  const Copies* copies = Find(key);
  return copies ? *copies : Copies{};
}

// The pointer is good only until a key is recorded or the list is cleared, as either can move or
// destroy the entries.
const BaseStateWithAssets::Copies* BaseStateWithAssets::Find(const std::string& key) const {
  for (const auto& [recorded, copies] : _loadedObjects) {
    if (recorded == key) return &copies;
  }
  return nullptr;
}

void BaseStateWithAssets::Record(const std::string& key) {
  // A key that failed to load stays unrecorded, so copying it later throws. One loaded twice gets
  // a single entry and a single release.
  if (!Find(key) && _assetProvider.IsLoaded(key)) _loadedObjects.emplace_back(key, Copies{});
}

engine::Routine BaseStateWithAssets::LoadAssets(std::vector<std::string> keys) {
  co_await _assetProvider.LoadAssets(keys);
  for (const auto& key : keys) Record(key);
}

engine::Routine BaseStateWithAssets::LoadAsset(std::string key) {
  co_await _assetProvider.LoadAsset(key);
  Record(key);
}

engine::SceneObject* BaseStateWithAssets::GetAssetInstance(const std::string& key) {
  for (auto& [recorded, copies] : _loadedObjects) {
    if (recorded != key) continue;
    engine::SceneObject* copy = _assetProvider.GetAssetInstance(key);
    copies.push_back(copy);
    return copy;
  }
  throw NotLoadedException(key);
}

// A copy this state did not make is ignored. Erasing the entry keeps ReleaseAssetInstances from
// releasing the copy again.
void BaseStateWithAssets::ReleaseAssetInstance(engine::SceneObject* copy) {
  for (auto& [key, copies] : _loadedObjects) {
    auto it = std::find(copies.begin(), copies.end(), copy);
    if (it == copies.end()) continue;
    _assetProvider.ReleaseInstance(copy);
    copies.erase(it);
    return;
  }
}

void BaseStateWithAssets::ReleaseAssetInstances() {
  for (auto& [key, copies] : _loadedObjects) {
    _assetProvider.ReleaseInstances(copies);
    // The keys stay recorded, so new copies can still be made.
    copies.clear();
  }
}

void BaseStateWithAssets::UnloadLoadedAssets() {
  for (const auto& [key, copies] : _loadedObjects) _assetProvider.ReleaseAsset(key);
  _loadedObjects.clear();
}
