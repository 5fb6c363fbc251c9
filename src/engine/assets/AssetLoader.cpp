/*
 * Turns keys into shared assets on one worker thread and hands the results back through the frame
 * loop. Load queues a read for Work and posts a completion that blocks on the read's future, so a
 * request always finishes in its posted step. LoadKey does the reading: it reuses a live asset,
 * else resolves the key to a file, runs the reader for its extension and loads dependencies
 * recursively. mutex_ guards the asset and served-file maps, while queueMutex_ guards both job
 * queues and the stop flag. Background jobs run only when no read is queued.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The order is the priority: if both Plane.svg and Plane.png exist, the key Plane resolves to
// Plane.svg.
const char* const Extensions[] = {".prefab", ".json", ".svg", ".png", ".txt", ".wav", ".ogg", ".mixer"};

std::string Lower(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsFile(const std::filesystem::path& path) {
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// A key is a relative path that stays inside the content directory.
bool SafeKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.front() == '\\') return false;
  const std::filesystem::path path(key);
  for (const auto& part : path) {
    // A ".." part is refused wherever it stands, so "a/../b" fails although it would stay inside,
    // while a name such as "a..b" passes.
    if (part == "..") return false;
  }
  return !path.has_root_path();
}

}  // namespace

void AssetRequest::OnCompleted(std::function<void(const AssetRequest&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AssetRequest::Complete(std::shared_ptr<Asset> asset, std::string error) {
  // The first completion wins; later calls change nothing and run no callbacks.
  if (done_) return;
  asset_ = std::move(asset);
  error_ = std::move(error);
  done_ = true;
  // done_ is already set and the list moved out, so a callback that calls OnCompleted again runs
  // at once and does not grow the list being walked.
  auto callbacks = std::move(callbacks_);
  for (auto& callback : callbacks) callback(*this);
}

AssetLoader::AssetLoader(FrameLoop& loop, std::filesystem::path contentDirectory)
    : loop_(loop), contentDirectory_(std::move(contentDirectory)) {
  RegisterEngineAssetReaders();
  gate_->loader = this;
  // The thread starts last, once the readers are registered and the gate points here, because Work
  // may run immediately.
  worker_ = std::thread([this] { Work(); });
}

AssetLoader::~AssetLoader() {
  {
    // The gate closes first. Taking its mutex waits for a BackgroundQueue call in progress, and
    // later calls find a null loader and drop their jobs.
    std::lock_guard lock(gate_->mutex);
    gate_->loader = nullptr;
  }
  {
    std::lock_guard lock(queueMutex_);
    // Set under the queue mutex so the worker cannot miss it between testing its condition and
    // going to sleep.
    stopping_ = true;
  }
  queueSignal_.notify_all();
  worker_.join();
}

void AssetLoader::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(queueMutex_);
      queueSignal_.wait(lock, [this] { return stopping_ || !queue_.empty() || !background_.empty(); });
      // Queued reads are finished even when stopping: their completions are
      // already posted and wait for them. Background jobs are not awaited.
      if (!queue_.empty()) {
        job = std::move(queue_.front());
        queue_.pop_front();
      } else if (stopping_) {
        return;
      } else {
        job = std::move(background_.front());
        background_.pop_front();
      }
    }
    // Runs outside the lock, so other threads can queue work during a long read.
    job();
  }
}

void AssetLoader::RunInBackground(std::function<void()> job) {
  {
    std::lock_guard lock(queueMutex_);
    if (stopping_) return;
    background_.push_back(std::move(job));
  }
  queueSignal_.notify_one();
}

std::function<void(std::function<void()>)> AssetLoader::BackgroundQueue() {
  // The function shares ownership of the gate rather than capturing the loader, so it stays
  // callable after the loader is destroyed. The gate's mutex is held through the call to keep the
  // loader from closing midway.
  return [gate = gate_](std::function<void()> job) {
    std::lock_guard lock(gate->mutex);
    if (gate->loader) gate->loader->RunInBackground(std::move(job));
  };
}

bool AssetLoader::IsContentReady() const {
  std::error_code ignored;
  return std::filesystem::is_directory(contentDirectory_, ignored);
}

std::shared_ptr<IAsyncOperation> AssetLoader::Initialize() {
  auto request = std::make_shared<AssetRequest>("");
  // Completes with neither asset nor error, so IsDone turns true while Succeeded stays false.
  loop_.Post([request] { request->Complete(nullptr, {}); });
  return request;
}

void AssetLoader::ServeKeyFromFile(const std::string& key, std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  servedFromFiles_[key] = std::move(file);
}

std::optional<std::filesystem::path> AssetLoader::ServedFile(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto served = servedFromFiles_.find(key);
  if (served == servedFromFiles_.end()) return std::nullopt;
  return served->second;
}

std::optional<std::filesystem::path> AssetLoader::Resolve(const std::string& key) const {
  if (auto served = ServedFile(key)) {
    // A served key never falls back to the content directory, and its path is not put through
    // SafeKey.
    if (IsFile(*served)) return served;
    return std::nullopt;
  }
  if (!SafeKey(key)) return std::nullopt;
  const std::filesystem::path exact = contentDirectory_ / key;
  if (IsFile(exact)) return exact;
  for (const char* extension : Extensions) {
    std::filesystem::path candidate = exact;
    // Appends to the whole name, so "a.b" is tried as "a.b.prefab" here and as "a.prefab" only in
    // the replacing pass below.
    candidate += extension;
    if (IsFile(candidate)) return candidate;
  }
  if (exact.has_extension()) {
    for (const char* extension : Extensions) {
      std::filesystem::path candidate = exact;
      candidate.replace_extension(extension);
      if (IsFile(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

AssetReadResult AssetLoader::LoadNow(const std::string& key) {
  std::vector<std::string> chain;
  return LoadKey(key, chain);
}

AssetReadResult AssetLoader::LoadKey(const std::string& key, std::vector<std::string>& chain) {
  {
    // Held only for the lookup: ServedFile, Resolve and the recursive LoadKey calls lock the same
    // non-recursive mutex.
    std::lock_guard lock(mutex_);
    auto it = alive_.find(key);
    if (it != alive_.end()) {
      if (auto asset = it->second.lock()) return {asset, {}};
    }
  }
  const auto served = ServedFile(key);
  const auto file = Resolve(key);
  if (!file) {
    if (served) return {nullptr, "The file " + served->string() + " served for the key " + key + " is not there"};
    return {nullptr, "No content file for the key " + key};
  }
  // A file served for a key is read as the key's kind of asset.
  const std::filesystem::path keyPath(key);
  // The key "ui/a.svg" served from "x.dat" uses the ".svg" reader; the key "ui/a" served from
  // "x.PNG" uses ".png".
  const std::string extension = Lower((served && keyPath.has_extension() ? keyPath : *file).extension().string());
  const AssetReader reader = AssetReaders::Find(extension);
  if (!reader) return {nullptr, "No reader for " + extension + " files (" + key + ")"};
  AssetReadResult result = reader(*file);
  if (!result.asset) return {nullptr, result.error.empty() ? "Could not read " + key : result.error};
  result.asset->SetKey(key);
  if (auto* needing = dynamic_cast<IAssetWithDependencies*>(result.asset.get())) {
    // The chain lists the keys being loaded above this one. Failures return without popping, since
    // each one ends the whole load and LoadNow discards the chain.
    chain.push_back(key);
    for (const auto& dependency : needing->DependencyKeys()) {
      // With the chain a, b and b needing a, the error reads "a refers to itself: a > b > a".
      if (auto first = std::find(chain.begin(), chain.end(), dependency); first != chain.end()) {
        std::string cycle;
        for (auto it = first; it != chain.end(); ++it) cycle += *it + " > ";
        return {nullptr, dependency + " refers to itself: " + cycle + dependency};
      }
      AssetReadResult loaded = LoadKey(dependency, chain);
      if (!loaded.asset) return {nullptr, key + " needs " + dependency + ": " + loaded.error};
      needing->ResolveDependency(dependency, loaded.asset);
    }
    chain.pop_back();
  }
  std::lock_guard lock(mutex_);
  auto& slot = alive_[key];
  // Another thread may have finished the same key during the read; its asset is kept so that both
  // callers share one.
  if (auto earlier = slot.lock()) return {earlier, {}};
  slot = result.asset;
  return result;
}

void AssetLoader::Share(const std::string& key, const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  std::lock_guard lock(mutex_);
  // Stored weakly, so sharing does not keep the asset alive.
  alive_[key] = asset;
}

std::shared_ptr<AssetRequest> AssetLoader::Load(const std::string& key) {
  auto request = std::make_shared<AssetRequest>(key);
  auto task = std::make_shared<std::packaged_task<AssetReadResult()>>([this, key] {
    AssetReadResult result = LoadNow(key);
    if (result.asset) {
      std::lock_guard lock(mutex_);
      // This strong reference keeps the asset alive until Release; LoadNow alone takes no such
      // hold.
      held_[key] = result.asset;
    }
    return result;
  });
  // std::function needs copyable captures, hence the shared future and the task behind a
  // shared_ptr.
  std::shared_future<AssetReadResult> result = task->get_future().share();
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back([task] { (*task)(); });
  }
  queueSignal_.notify_one();
  loop_.Post([request, result] {
    // Blocks until the worker has run the task, and rethrows here if the reader threw.
    const AssetReadResult& read = result.get();
    request->Complete(read.asset, read.error);
  });
  return request;
}

bool AssetLoader::Release(const std::string& key) {
  std::lock_guard lock(mutex_);
  return held_.erase(key) > 0;
}

bool AssetLoader::ReleaseInstance(SceneObject* instance) {
  if (!instance || instance->IsDestroyed()) return false;
  instance->Destroy();
  return true;
}

}  // namespace engine
