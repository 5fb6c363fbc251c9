/*
 * Registers the engine's own readers with AssetReaders, once per process however many loaders are
 * built. Text and JSON files are read whole into a TextAsset, with failures returned as error
 * results; templates and sprites go to their own readers.
 */
#include "engine/assets/EngineAssetReaders.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/assets/AssetReaders.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/sdl/SdlSpriteReader.h"

namespace engine {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are, without line-ending conversion. An empty file gives
  // an empty string, not nullopt.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void RegisterEngineAssetReaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    AssetReaders::Register(".prefab", &LayoutTemplate::Read);
    AssetReaders::Register(".txt", [](const std::filesystem::path& file) -> AssetReadResult {
      auto text = ReadFile(file);
      if (!text) return {nullptr, "cannot read " + file.string()};
      return {std::make_shared<TextAsset>(std::move(*text)), {}};
    });
    AssetReaders::Register(".json", [](const std::filesystem::path& file) -> AssetReadResult {
      auto text = ReadFile(file);
      if (!text) return {nullptr, "cannot read " + file.string()};
      // Exceptions are turned off, so bad input, an empty file included, comes back as a discarded
      // value.
      auto json = nlohmann::json::parse(*text, nullptr, false);
      if (json.is_discarded()) return {nullptr, file.filename().string() + " is not valid JSON"};
      return {std::make_shared<TextAsset>(std::move(*text), std::move(json)), {}};
    });
    AssetReaders::Register(".svg", &ReadSprite);
    AssetReaders::Register(".png", &ReadSprite);
  });
}

}  // namespace engine
