// AssetLoader: loads assets by key from the content directory on a worker
// thread and completes each request on the main thread at the start of the
// next frame (it waits there for the worker if the read is not done), so
// load timing in frames is the same on every run. A failed request reports
// its error. Assets a template names are loaded with it; an asset that is
// still alive is shared, not read again.
//
// Key to file: the file named by the key if it exists, else the key plus a
// known extension (".prefab", ".json", ".svg", ".png", ".txt", ".wav",
// ".ogg", ".mixer"), else the key with its extension replaced by one of
// those. Keys may not leave the content directory. Files become assets
// through the reader registered for their extension (AssetReaders). A key
// may be served from a file of its own instead (ServeKeyFromFile), read as
// the key's kind of asset.
//
// Other work that belongs off the main thread (sprite rasters made ahead of
// their first draw) can run on the same thread, after every waiting load.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReaders.h"
#include "engine/routines/Routine.h"

namespace engine {

class FrameLoop;
class SceneObject;

class AssetRequest final : public IAsyncOperation {
 public:
  explicit AssetRequest(std::string key) : key_(std::move(key)) {}
  bool IsDone() const override { return done_; }
  bool Succeeded() const { return done_ && asset_ != nullptr; }
  const std::string& Key() const { return key_; }
  const std::shared_ptr<Asset>& Result() const { return asset_; }
  const std::string& Error() const { return error_; }
  // Runs on the main thread when the request completes (at once if done).
  void OnCompleted(std::function<void(const AssetRequest&)> callback);

  void Complete(std::shared_ptr<Asset> asset, std::string error);

 private:
  std::string key_;
  bool done_ = false;
  std::shared_ptr<Asset> asset_;
  std::string error_;
  std::vector<std::function<void(const AssetRequest&)>> callbacks_;
};

class AssetLoader final {
 public:
  AssetLoader(FrameLoop& loop, std::filesystem::path contentDirectory);
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  const std::filesystem::path& ContentDirectory() const { return contentDirectory_; }
  // The content directory is there to load from.
  bool IsContentReady() const;
  // Completes in the next frame.
  std::shared_ptr<IAsyncOperation> Initialize();

  std::shared_ptr<AssetRequest> Load(const std::string& key);
  // Lets the loader drop its hold on the key; false if it held nothing.
  bool Release(const std::string& key);
  // Destroys a live copy; false if it was already destroyed.
  bool ReleaseInstance(SceneObject* instance);

  // From now on the key is read from `file` (anywhere, by the reader of the
  // key's extension, else the file's) instead of the content directory: a
  // tool serves its own file under a key the game loads. Set it before the
  // key is first loaded; an asset of the key still alive stays shared.
  void ServeKeyFromFile(const std::string& key, std::filesystem::path file);
  // The file served for the key, if one is.
  std::optional<std::filesystem::path> ServedFile(const std::string& key) const;

  std::optional<std::filesystem::path> Resolve(const std::string& key) const;
  // Reads at once on the calling thread (tools and tests).
  AssetReadResult LoadNow(const std::string& key);
  // An asset read by another loader (assets are immutable once loaded): as
  // long as it lives elsewhere, loading its key here shares it instead of
  // reading it again. For tests that build many engines on the same content.
  void Share(const std::string& key, const std::shared_ptr<Asset>& asset);

  // Runs the job on the loader's thread once no load is waiting (a frame
  // waits for a load, never for these). Jobs not started by the time the
  // loader closes are dropped.
  void RunInBackground(std::function<void()> job);
  // RunInBackground for a holder that may outlive the loader: once the
  // loader has gone, it drops the jobs.
  std::function<void(std::function<void()>)> BackgroundQueue();

 private:
  struct Gate {
    std::mutex mutex;
    AssetLoader* loader = nullptr;
  };

  AssetReadResult LoadKey(const std::string& key, std::vector<std::string>& chain);
  void Work();

  FrameLoop& loop_;
  std::filesystem::path contentDirectory_;
  mutable std::mutex mutex_;
  std::map<std::string, std::weak_ptr<Asset>> alive_;
  std::map<std::string, std::shared_ptr<Asset>> held_;
  std::map<std::string, std::filesystem::path> servedFromFiles_;  // guarded by mutex_
  std::mutex queueMutex_;
  std::condition_variable queueSignal_;
  std::deque<std::function<void()>> queue_;
  std::deque<std::function<void()>> background_;
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
