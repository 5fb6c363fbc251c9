/*
 * Keeps one process-wide table from extension to reader behind a mutex, so registering and looking
 * up may happen on different threads.
 */
#include "engine/assets/AssetReaders.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, AssetReader> readers;
};

Registry& Readers() {
  static Registry registry;
  return registry;
}

}  // namespace

void AssetReaders::Register(const std::string& extension, AssetReader reader) {
  auto& registry = Readers();
  std::lock_guard lock(registry.mutex);
  registry.readers[extension] = std::move(reader);
}

AssetReader AssetReaders::Find(const std::string& extension) {
  auto& registry = Readers();
  std::lock_guard lock(registry.mutex);
  auto it = registry.readers.find(extension);
  // Returns a copy, so the reader runs without holding the lock.
  return it == registry.readers.end() ? AssetReader{} : it->second;
}

}  // namespace engine
