/*
 * Moves assets from the engine's loader into a map by key and serves them from there. LoadAsset
 * and LoadAssets wait for their requests, and Store alone decides what enters _preloadedObjects.
 * GetAsset and GetAssetInstance only read that map, so a load must have finished before either is
 * called. Releasing an asset removes its entry and tells the loader.
 */
#include "assets/AddressedAssetProvider.h"

#include <set>

#include "engine/Engine.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"

AddressedAssetProvider::AddressedAssetProvider(engine::Container& diContainer, engine::Engine& engine)
    : _diContainer(diContainer), engine_(engine) {}

engine::Routine AddressedAssetProvider::Initialize() {
  while (!engine_.Assets().IsContentReady()) co_await engine::NextFrame{};
  co_await engine_.Assets().Initialize();
}

bool AddressedAssetProvider::IsLoaded(const std::string& key) const { return _preloadedObjects.contains(key); }

void AddressedAssetProvider::Store(const std::string& key, const engine::AssetRequest& request) {
  if (!request.Succeeded()) {
    // Every state lists the keys it may need, some of which may not exist
    // yet: the first failure of a key says so, its repeats would only bury
    // other lines.
    if (failedKeys_.insert(key).second) {
      engine::Log::Error("Error loading " + key + ". Exception: " + request.Error());
    }
    return;
  }
  // try_emplace keeps an entry that is already there, so callers holding the first result and
  // later callers share the same asset.
  _preloadedObjects.try_emplace(key, request.Result());
}

engine::Routine AddressedAssetProvider::LoadAsset(std::string key) {
  if (key.empty() || IsLoaded(key)) co_return;
  auto request = engine_.Assets().Load(key);
  co_await std::static_pointer_cast<engine::IAsyncOperation>(request);
  Store(key, *request);
}

// The keys come by value because the routine outlives the call that starts it.
engine::Routine AddressedAssetProvider::LoadAssets(std::vector<std::string> keys) {
  std::vector<std::shared_ptr<engine::AssetRequest>> requests;
  // A key listed twice is loaded once: its second request's result would be dropped anyway.
  std::set<std::string> requested;
  for (const auto& key : keys) {
    if (key.empty() || !requested.insert(key).second) continue;
    auto request = engine_.Assets().Load(key);
    request->OnCompleted([this, key](const engine::AssetRequest& done) { Store(key, done); });
    requests.push_back(std::move(request));
  }
  auto allDone = [&requests] {
    for (const auto& request : requests) {
      if (!request->IsDone()) return false;
    }
    return true;
  };
  // Waits at least one frame, even for an empty batch. With every request done here that is
  // exactly one; if the check after that frame is the first to succeed, the loop yields once more,
  // making two.
  bool done = allDone();
  co_await engine::NextFrame{};
  while (!done) {
    done = allDone();
    co_await engine::NextFrame{};
  }
}

std::shared_ptr<engine::Asset> AddressedAssetProvider::GetAsset(const std::string& key) const {
  auto it = _preloadedObjects.find(key);
  if (it == _preloadedObjects.end()) throw NotLoadedException(key);
  return it->second;
}

engine::SceneObject* AddressedAssetProvider::GetAssetInstance(const std::string& key) {
  auto asset = GetAsset(key);
  if (auto layout = std::dynamic_pointer_cast<engine::LayoutTemplate>(asset)) {
    return &layout->Instantiate(engine_.GetScene(), nullptr, &_diContainer);
  }
  return &engine_.GetScene().CreateObject(key);
}

bool AddressedAssetProvider::ReleaseInstances(const std::vector<engine::SceneObject*>& copies) {
  bool all = true;
  // The call stands left of && so that a failed release does not short-circuit the remaining ones.
  for (auto* copy : copies) all = ReleaseInstance(copy) && all;
  return all;
}

bool AddressedAssetProvider::ReleaseInstance(engine::SceneObject* copy) {
  if (!copy || copy->IsDestroyed()) return false;
  return engine_.Assets().ReleaseInstance(copy);
}

bool AddressedAssetProvider::ReleaseAsset(const std::string& key) {
  auto it = _preloadedObjects.find(key);
  if (it == _preloadedObjects.end()) return false;
  // Only the cache's share ends here; a shared_ptr obtained from GetAsset keeps its asset object
  // alive.
  _preloadedObjects.erase(it);
  engine_.Assets().Release(key);
  return true;
}

bool AddressedAssetProvider::ReleaseAssets(const std::vector<std::string>& keys) {
  bool all = true;
  for (const auto& key : keys) all = ReleaseAsset(key) && all;
  return all;
}
