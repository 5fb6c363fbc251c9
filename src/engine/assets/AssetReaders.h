// AssetReaders: how a content file becomes an Asset, by file extension.
// Each engine unit that owns a kind of asset registers its reader here
// (sprites, templates, audio clips, mixers, texts); the asset loader looks
// the reader up by the extension of the file a key resolves to.
//
// Readers run on a loader worker thread: they must only read the file and
// build the asset, never touch the scene or the signal bus.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

struct AssetReadResult {
  std::shared_ptr<Asset> asset;  // null when reading failed
  std::string error;             // why it failed
};

using AssetReader = std::function<AssetReadResult(const std::filesystem::path& file)>;

class AssetReaders final {
 public:
  // extension with the dot, lower case: ".wav", ".prefab", ".svg".
  static void Register(const std::string& extension, AssetReader reader);
  // null function when no reader handles the extension.
  static AssetReader Find(const std::string& extension);
};

}  // namespace engine
