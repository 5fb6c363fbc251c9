// An asset one loader read can be shared with another (tests that build many
// engines on the same content): the other hands it out instead of reading
// the file again, for as long as it lives elsewhere.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/TextAsset.h"
#include "engine/frame/FrameLoop.h"
#include "support/TestGame.h"

namespace {

std::atomic<int> reads{0};

}  // namespace

TEST(AssetLoaderShare, ASharedAssetIsHandedOutInsteadOfReadAgainWhileItLives) {
  engine::AssetReaders::Register(".shareprobe", [](const std::filesystem::path&) -> engine::AssetReadResult {
    ++reads;
    return {std::make_shared<engine::TextAsset>("probe"), {}};
  });
  testsupport::TempDirectory content;
  std::ofstream(content.Path() / "a.shareprobe") << "probe";
  engine::FrameLoop loop;
  engine::AssetLoader first(loop, content.Path());
  engine::AssetLoader second(loop, content.Path());

  const auto asset = first.LoadNow("a.shareprobe").asset;
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(reads, 1);
  second.Share("a.shareprobe", asset);
  EXPECT_EQ(second.LoadNow("a.shareprobe").asset, asset);
  auto request = second.Load("a.shareprobe");
  loop.RunFrame();
  EXPECT_EQ(request->Result(), asset);
  EXPECT_EQ(reads, 1);

  engine::AssetLoader third(loop, content.Path());
  third.Share("a.shareprobe", std::make_shared<engine::TextAsset>("gone"));  // nobody else holds it
  const auto read = third.LoadNow("a.shareprobe").asset;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(reads, 2);
}
