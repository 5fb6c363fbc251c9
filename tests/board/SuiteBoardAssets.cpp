#include "SuiteBoardAssets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "assets/AssetCatalogue.h"
#include "board/BoardInstaller.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/frame/FrameLoop.h"

namespace boardtest {
namespace {

std::map<std::string, std::shared_ptr<engine::Asset>>& Assets() {
  static std::map<std::string, std::shared_ptr<engine::Asset>> assets;
  return assets;
}

}  // namespace

void SuiteBoardAssets::Read() {
  // Templates are checked against the registered component types.
  BoardInstaller::RegisterComponents();
  engine::FrameLoop loop;
  engine::AssetLoader loader(loop, engine::EngineOptions::DefaultContentDirectory());
  for (const char* key : AssetCatalogue::BoardElementKeys) {
    auto read = loader.LoadNow(key);
    // A template that does not load is reported by the test's own load.
    if (read.asset) Assets()[key] = std::move(read.asset);
  }
}

void SuiteBoardAssets::Forget() { Assets().clear(); }

void SuiteBoardAssets::OfferTo(engine::AssetLoader& loader) {
  for (const auto& [key, asset] : Assets()) loader.Share(key, asset);
}

}  // namespace boardtest
