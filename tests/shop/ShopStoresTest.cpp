// Loading the three stores from the backend and what their products hold.
#include "ShopFixture.h"

namespace {

using shoptest::ShopFixture;

class ShopStoresTest : public ShopFixture {};

TEST_F(ShopStoresTest, EveryStoreLoadsItsListingAsProducts) {
  // Recording has to begin before the start, because StartGameWithShop already preloads the
  // stores.
  auto& loaded = Record<ShopSignals::StoreLoadSucceeded>();
  StartGameWithShop();
  ASSERT_EQ(loaded.size(), 3u);
  for (StoreId id : {StoreId::GemStore, StoreId::AirCoinStore, StoreId::ItemStore}) {
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_TRUE(shop->IsLoaded(id));
    // The string id is the enum's number in decimal, the form the listing file uses for storeId:
    // "2" is the item store.
    EXPECT_EQ(shop->GetStore(id)->StringStoreId(), std::to_string(static_cast<int>(id)));
  }
  EXPECT_EQ(shop->GetStore(StoreId::None), nullptr);
  EXPECT_FALSE(shop->IsLoaded(StoreId::None));

  struct Case {
    StoreId store;
    std::string id;
    int price;
    std::string localizedPrice;
    std::string currency;
    bool isIap;
    std::string title;
    std::string sprite;
  };
  // Price comes from the backend's listing. The gem pack's price text comes from the platform's
  // table, so 199 goes with "$1.99", while virtual currency prices are just the number written
  // out.
  const std::vector<Case> cases = {
      {StoreId::GemStore, "gems_small", 199, "$1.99", "RR", true, "Handful of Gems", "UI/Shop/GemPackSmall.svg"},
      {StoreId::AirCoinStore, "coins_small", 20, "20", "GM", false, "Stack of Air Coins", "UI/Shop/CoinPackSmall.svg"},
      {StoreId::ItemStore, "400", 8, "8", "GM", false, "Play Now", "Sprites/Items/Energy.svg"},
      {StoreId::ItemStore, "0", 400, "400", "AC", false, "Energy Drink", "Sprites/Items/EnergyDrink.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ShopProduct product = Product(c.store, c.id);
    EXPECT_EQ(product.Id, c.id);
    EXPECT_EQ(product.Price, c.price);
    EXPECT_EQ(product.LocalizedPrice, c.localizedPrice);
    EXPECT_EQ(product.CurrencyType, c.currency);
    EXPECT_EQ(product.IsIap, c.isIap);
    EXPECT_EQ(product.Title, c.title);
    EXPECT_EQ(product.SpriteAddress, c.sprite);
    EXPECT_EQ(product.StoreId, c.store);
    // A product carries both its catalogue entry and its store entry, and the two must belong to
    // the same id.
    EXPECT_EQ(product.CatalogItem.ItemId, c.id);
    EXPECT_EQ(product.StoreItem.ItemId, c.id);
  }
  EXPECT_EQ(Product(StoreId::GemStore, "gems_small").Description, "Gems to spend on boosters, energy and air coins.");

  // Products keep the listing's order.
  const auto& gems = shop->GetStore(StoreId::GemStore)->Products();
  ASSERT_EQ(gems.size(), 4u);
  EXPECT_EQ(gems.front().Id, "gems_small");
  EXPECT_EQ(gems.back().Id, "gems_huge");
}

TEST_F(ShopStoresTest, AProductIsSoldInTheFirstOfAirCoinsGemsRealMoneyItsListingNames) {
  // Replaces the item store's listing before the start, so that preloading reads this one. Item
  // "2" has both GM 5 and AC 500 and must come out as 500 AC, since air coins go before gems.
  SetStoreListing("2", nlohmann::json::parse(R"([
      {"itemId": "1", "prices": {"GM": 6}},
      {"itemId": "2", "prices": {"GM": 5, "AC": 500}},
      {"itemId": "3"}])"));
  StartGameWithShop();
  struct Case {
    std::string id;
    int price;
    std::string currency;
  };
  // Item "3" has no prices, yet it stays in the store as a product at 0 "unknown" instead of being
  // dropped.
  for (const Case& c : std::vector<Case>{{"1", 6, "GM"}, {"2", 500, "AC"}, {"3", 0, "unknown"}}) {
    SCOPED_TRACE(c.id);
    const ShopProduct product = Product(StoreId::ItemStore, c.id);
    EXPECT_EQ(product.Price, c.price);
    EXPECT_EQ(product.CurrencyType, c.currency);
    EXPECT_EQ(product.LocalizedPrice, std::to_string(c.price));
  }
}

TEST_F(ShopStoresTest, AnUnlistedIdFindsTheNullProduct) {
  StartGameWithShop();
  for (StoreId id : {StoreId::GemStore, StoreId::AirCoinStore, StoreId::ItemStore}) {
    // A miss returns a null product by value, so callers test IsNull() and need no pointer check
    // or exception handling.
    const ShopProduct product = shop->GetStore(id)->GetProductById("coins_huge");
    EXPECT_TRUE(product.IsNull());
    EXPECT_EQ(product.StoreId, StoreId::None);
    EXPECT_EQ(product.Price, 0);
    EXPECT_FALSE(product.IsIap);
  }
  // Ids match exactly: a gem pack is not an item of the item store.
  EXPECT_TRUE(shop->GetStore(StoreId::ItemStore)->GetProductById("gems_small").IsNull());
}

TEST_F(ShopStoresTest, AStoreThatFailedToLoadStaysUnloadedUntilALaterLoadSucceeds) {
  auto& failed = Record<ShopSignals::StoreLoadFailed>();
  auto& loaded = Record<ShopSignals::StoreLoadSucceeded>();
  StartAndLogIn();
  StartShop();
  // Goes offline after the login, so the store loads are what fails, not the session.
  backend->SetOffline(true);
  shop->PreloadAll();
  AnswerFrames();
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_TRUE(loaded.empty());
  for (StoreId id : {StoreId::GemStore, StoreId::AirCoinStore, StoreId::ItemStore}) {
    EXPECT_FALSE(shop->IsLoaded(id));
    // GetStore still returns the store object after a failed load; it is empty, not null.
    EXPECT_TRUE(shop->GetStore(id)->Products().empty());
  }

  backend->SetOffline(false);
  // Loads the one store asked for. The air coin store failed as well and stays unloaded until
  // somebody asks for it.
  shop->Load(StoreId::ItemStore);
  AnswerFrames();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].Id, StoreId::ItemStore);
  EXPECT_TRUE(shop->IsLoaded(StoreId::ItemStore));
  EXPECT_FALSE(shop->IsLoaded(StoreId::AirCoinStore));
}

TEST_F(ShopStoresTest, LoadingALoadedStoreOnlyRepeatsTheSuccessAtOnce) {
  StartGameWithShop();
  // Recording begins after the preload, so the three successes from the start are not counted.
  auto& loaded = Record<ShopSignals::StoreLoadSucceeded>();
  const ShopProduct before = Product(StoreId::GemStore, "gems_medium");
  shop->Load(StoreId::GemStore);
  shop->Load(StoreId::ItemStore);
  // Checked before a frame has run: the success is signalled inside Load.
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].Id, StoreId::GemStore);
  EXPECT_EQ(loaded[1].Id, StoreId::ItemStore);
  AnswerFrames();
  // Still two after the waiting time, so no request was under way that would signal a second
  // success.
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_EQ(Product(StoreId::GemStore, "gems_medium").LocalizedPrice, before.LocalizedPrice);
}

TEST_F(ShopStoresTest, TheGemStoreFailsToLoadWhenThePlatformCannotStartAndTriesAgainOnTheNextLoad) {
  // StartShop passes these settings to the service it creates, so a change has to be made before
  // the start; a running service takes SetAvailable instead.
  purchaseSettings.available = false;
  auto& failed = Record<ShopSignals::StoreLoadFailed>();
  engine::CapturingLogSink log;
  StartGameWithShop();
  // One failure, not three: the air coin and item stores load without the platform.
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].Id, StoreId::GemStore);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  EXPECT_FALSE(shop->IsLoaded(StoreId::GemStore));
  EXPECT_TRUE(shop->IsLoaded(StoreId::ItemStore));

  purchaseService->SetAvailable(true);
  // A platform that failed to start is not given up for good. The next Load initialises it again,
  // and the price text arrives as on a normal start.
  shop->Load(StoreId::GemStore);
  AnswerFrames();
  EXPECT_TRUE(shop->IsLoaded(StoreId::GemStore));
  EXPECT_EQ(Product(StoreId::GemStore, "gems_large").LocalizedPrice, "$9.99");
}

TEST_F(ShopStoresTest, ADamagedProductTableGivesAnEmptyGemStoreAndAClearError) {
  // The price is a number where a string is required. The error names the entry and the field, and
  // the platform is left with nothing to sell.
  SetProductTable(R"({"currencyCode": "USD", "products": [{"id": "gems_small", "localizedPrice": 1.99}]})");
  auto& failed = Record<ShopSignals::StoreLoadFailed>();
  auto& finished = Record<ShopSignals::StorePurchaseFinished>();
  auto& purchaseFailed = Record<ShopSignals::StorePurchaseFailed>();
  engine::CapturingLogSink log;
  StartGameWithShop();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "products[0].localizedPrice must be a string"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "OnInitializeFailed InitializationFailureReason:NoProductsAvailable"));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].Id, StoreId::GemStore);
  EXPECT_FALSE(shop->IsLoaded(StoreId::GemStore));
  EXPECT_TRUE(shop->GetStore(StoreId::GemStore)->Products().empty());
  // The other stores do not depend on the platform.
  EXPECT_TRUE(shop->IsLoaded(StoreId::AirCoinStore));

  // Built by hand because the empty store has no such product. It looks like a real gem pack, so
  // the refusal must come from the store not being loaded.
  ShopProduct pack;
  pack.Id = "gems_small";
  pack.StoreId = StoreId::GemStore;
  pack.IsIap = true;
  shop->Purchase(pack);
  AnswerFrames();
  ASSERT_EQ(purchaseFailed.size(), 1u);
  EXPECT_EQ(purchaseFailed[0].ErrorMessage, "Shop not loaded!");
  // Finished comes even for this refusal, so a waiting listener is released, and the gems stay at
  // 30.
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(Stored("GM"), 30);
}

TEST_F(ShopStoresTest, AStoreBuiltBeforeTheCatalogueArrivedOffersNothingAndTheNextLoadBuildsIt) {
  // Starts the services without StartAndLogIn, because the test needs to stop at the frame between
  // the login and the catalogue.
  StartServices();
  StartShop();
  engine::CapturingLogSink log;
  // The listing's answer comes in the frame of the login's, before the
  // catalogue is even asked for.
  authentication->Authenticate({});
  shop->Load(StoreId::ItemStore);
  Frames(1);
  EXPECT_TRUE(catalog->CatalogItems().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Store 2 lists \"400\", which is not in the catalogue"));
  // The backend did answer, yet the store must not count as loaded: Load on a loaded store just
  // repeats the success, and the store would stay empty for good.
  EXPECT_FALSE(shop->IsLoaded(StoreId::ItemStore));
  EXPECT_TRUE(shop->GetStore(StoreId::ItemStore)->Products().empty());

  // Gives the catalogue time to arrive; the assertion after it makes sure the second Load really
  // runs under the changed condition.
  Frames(5);
  ASSERT_FALSE(catalog->CatalogItems().empty());
  shop->Load(StoreId::ItemStore);
  AnswerFrames();
  EXPECT_TRUE(shop->IsLoaded(StoreId::ItemStore));
  EXPECT_EQ(Product(StoreId::ItemStore, "400").Title, "Play Now");
}

TEST_F(ShopStoresTest, TheFactoryMakesOnlyTheThreeStores) {
  StartAndLogIn();
  StartShop();
  for (StoreId id : {StoreId::GemStore, StoreId::AirCoinStore, StoreId::ItemStore}) {
    EXPECT_EQ(factory->Create(id)->StringStoreId(), std::to_string(static_cast<int>(id)));
  }
  // None and the number after the item store's 2 both have to be refused, so a cast from a bad
  // number does not yield a store.
  for (StoreId id : {StoreId::None, static_cast<StoreId>(3)}) {
    SCOPED_TRACE(static_cast<int>(id));
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it has to
    // name storeId. An exception of another type leaves the test body and fails the test.
    try {
      factory->Create(id);
      ADD_FAILURE() << "made a store";
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find("storeId"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
