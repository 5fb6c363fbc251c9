// SuiteBoardAssets: the board's templates (AssetCatalogue::BoardElementKeys)
// with their sprites, read once for a test suite instead of once per test.
// Each test still loads them through its own engine's asset loader, on its
// own frames; the loader finds them already read (AssetLoader::Share) and
// every test instantiates its own copies. Loaded assets are immutable, so
// sharing them cannot carry one test's state into another.
#pragma once

namespace engine {
class AssetLoader;
}

namespace boardtest {

class SuiteBoardAssets final {
 public:
  // From a test fixture's SetUpTestSuite and TearDownTestSuite.
  static void Read();
  static void Forget();
  // Offers what was read to a test's loader (nothing when nothing was read).
  static void OfferTo(engine::AssetLoader& loader);
};

}  // namespace boardtest
