// Purchases through the shop controller on the real backend: every purchase
// ends with exactly one StorePurchaseFinished, and balances change only as
// the backend says.
#include "ShopFixture.h"

namespace {

using shoptest::ShopFixture;
using shoptest::SimulatedPurchaseOutcome;

// Recording begins in SetUp, before a test starts the game, so signals from the start-up land in
// the vectors too. Record hands out references, which a member cannot take on after construction,
// so their addresses are kept.
class ShopPurchaseTest : public ShopFixture {
 protected:
  void SetUp() override {
    started = &Record<ShopSignals::StorePurchaseStarted>();
    succeeded = &Record<ShopSignals::StorePurchaseSucceeded>();
    failed = &Record<ShopSignals::StorePurchaseFailed>();
    cancelled = &Record<ShopSignals::StorePurchaseCancelled>();
    finished = &Record<ShopSignals::StorePurchaseFinished>();
  }

  // Empties the vectors in place. The pointers from SetUp stay valid and later signals go into the
  // same vectors, so a test can call this between cases.
  void ClearSignals() {
    started->clear();
    succeeded->clear();
    failed->clear();
    cancelled->clear();
    finished->clear();
  }

  // Reads what the backend has stored, not the client's inventory, and narrows it to the three
  // currencies compared here. at() throws if the wallet lacks one of them, so a missing balance
  // cannot pass as 0.
  std::map<std::string, int> Balances() {
    auto wallet = StoredWallet();
    return {{"GM", wallet.at("GM")}, {"AC", wallet.at("AC")}, {"EN", wallet.at("EN")}};
  }

  std::vector<ShopSignals::StorePurchaseStarted>* started = nullptr;
  std::vector<ShopSignals::StorePurchaseSucceeded>* succeeded = nullptr;
  std::vector<ShopSignals::StorePurchaseFailed>* failed = nullptr;
  std::vector<ShopSignals::StorePurchaseCancelled>* cancelled = nullptr;
  std::vector<ShopSignals::StorePurchaseFinished>* finished = nullptr;
};

TEST_F(ShopPurchaseTest, AGemPackIsCreditedOnlyWhenThePlatformPurchaseCompletes) {
  struct Case {
    const char* name;
    SimulatedPurchaseOutcome outcome;
    StorePurchaseState state;
    int gemsAdded;
    std::string failure;  // empty: no failure signal
  };
  const std::vector<Case> cases = {
      {"cancelled by the player", SimulatedPurchaseOutcome::Cancel, StorePurchaseState::Cancelled, 0, ""},
      {"declined", SimulatedPurchaseOutcome::Fail, StorePurchaseState::Failed, 0, "Error: PaymentDeclined"},
      {"completed", SimulatedPurchaseOutcome::Complete, StorePurchaseState::Succeeded, 300, ""},
  };
  StartGameWithShop();
  // Captures from here on, so messages from the start-up are not in this log.
  engine::CapturingLogSink log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSignals();
    // The cases share one running game, so the balance is read anew for each instead of assuming
    // the starting 30 gems.
    const int gemsBefore = Stored("GM");
    const ShopProduct pack = Product(StoreId::GemStore, "gems_medium");
    // One outcome is queued per purchase, so each case uses up its own and leaves none for the
    // next.
    purchaseService->QueuePurchaseOutcome(c.outcome);
    shop->Purchase(pack);
    ASSERT_EQ(started->size(), 1u);
    // The start is signalled inside Purchase itself; the end needs the platform's answer, which
    // comes with later frames.
    EXPECT_TRUE(finished->empty());
    AnswerFrames();

    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0].State, c.state);
    EXPECT_EQ((*finished)[0].Product.Id, "gems_medium");
    EXPECT_EQ(succeeded->size(), c.state == StorePurchaseState::Succeeded ? 1u : 0u);
    EXPECT_EQ(cancelled->size(), c.state == StorePurchaseState::Cancelled ? 1u : 0u);
    // A cancellation is not a failure: it fires Cancelled and Finished, but no Failed. The
    // declined payment alone has a failure text here.
    ASSERT_EQ(failed->size(), c.failure.empty() ? 0u : 1u);
    if (!c.failure.empty()) {
      EXPECT_EQ((*failed)[0].ErrorMessage, c.failure);
      // The platform declined before any backend error arose, so listeners must cope with a
      // failure that has a message but no BackendError.
      EXPECT_FALSE((*failed)[0].BackendError.has_value());
      EXPECT_EQ((*failed)[0].Product.Id, "gems_medium");
    }
    // The stored balance and the client's inventory must agree: both rise by 300 after the
    // completed purchase and stay put after the other two.
    EXPECT_EQ(Stored("GM"), gemsBefore + c.gemsAdded);
    EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Gem), gemsBefore + c.gemsAdded);
    EXPECT_TRUE(pendingReceipts->All().empty());
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Purchasing product asychronously: 'gems_medium'"));
}

TEST_F(ShopPurchaseTest, TwoGemPacksBoughtAtOnceEachEndWithTheirOwnSignals) {
  StartGameWithShop();
  shop->Purchase(Product(StoreId::GemStore, "gems_small"));
  shop->Purchase(Product(StoreId::GemStore, "gems_large"));
  // One wait is enough for both, since the second purchase does not queue behind the first.
  AnswerFrames();
  ASSERT_EQ(finished->size(), 2u);
  EXPECT_EQ((*finished)[0].Product.Id, "gems_small");
  EXPECT_EQ((*finished)[1].Product.Id, "gems_large");
  // 30 gems at the start, 100 from the small pack and 700 from the large one make 830.
  EXPECT_EQ(Stored("GM"), 30 + 100 + 700);
}

TEST_F(ShopPurchaseTest, VirtualCurrencyProductsAreBoughtAtTheStoresPrice) {
  struct Case {
    StoreId store;
    std::string id;
    std::map<std::string, int> change;
    int usesAdded;  // of the item itself
  };
  // The starting wallet: 30 gems, 1000 air coins, 5 energy.
  const std::vector<Case> cases = {
      {StoreId::AirCoinStore, "coins_small", {{"GM", -20}, {"AC", 2500}}, 0},
      {StoreId::ItemStore, "0", {{"AC", -400}}, 1},
      {StoreId::ItemStore, "400", {{"GM", -8}, {"EN", 1}}, 0},
  };
  // The cases spend from one wallet in turn. Gems go from 30 to 10 to 2, air coins from 1000 to
  // 3500 to 3100, and energy from 5 to 6, so a further case paid in gems has just 2 left.
  StartGameWithShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ClearSignals();
    auto expected = Balances();
    for (const auto& [code, change] : c.change) expected[code] += change;
    // Products that pay out a currency leave no uses of themselves behind; of these three, just
    // item "0" adds one.
    const int usesBefore = inventory->GetItemRemainingUses(c.id);
    shop->Purchase(Product(c.store, c.id));
    AnswerFrames();
    ASSERT_EQ(succeeded->size(), 1u);
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0].State, StorePurchaseState::Succeeded);
    EXPECT_TRUE(failed->empty());
    EXPECT_EQ(Balances(), expected);
    // The client's view has to follow the backend's without a new login.
    EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::Gem), expected["GM"]);
    EXPECT_EQ(inventory->GetCurrencyValue(CurrencyType::AirCoin), expected["AC"]);
    EXPECT_EQ(inventory->GetItemRemainingUses(c.id), usesBefore + c.usesAdded);
  }
}

TEST_F(ShopPurchaseTest, ARefusedPurchaseFiresTheFailureAndChangesNoBalance) {
  struct Case {
    const char* name;
    StoreId store;
    std::string id;
    std::function<void(ShopProduct&)> change;
    BackendErrorCode code;
  };
  const std::vector<Case> cases = {
      {"not enough gems", StoreId::AirCoinStore, "coins_large", [](ShopProduct&) {},
       BackendErrorCode::InsufficientFunds},
      {"the price changed", StoreId::ItemStore, "energy_pack", [](ShopProduct& p) { p.Price = 20; },
       BackendErrorCode::PriceMismatch},
      {"another currency", StoreId::ItemStore, "0", [](ShopProduct& p) { p.CurrencyType = "GM"; },
       BackendErrorCode::PriceMismatch},
  };
  StartGameWithShop();
  engine::CapturingLogSink log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSignals();
    const auto before = Balances();
    ShopProduct product = Product(c.store, c.id);
    // Alters the test's copy, so the store's own listing is untouched and the purchase goes out
    // with terms the backend does not offer.
    c.change(product);
    shop->Purchase(product);
    AnswerFrames();
    // The refusal comes from the backend after the purchase has begun, so a start is signalled,
    // unlike for a store that is not loaded.
    EXPECT_EQ(started->size(), 1u);
    ASSERT_EQ(failed->size(), 1u);
    ASSERT_TRUE((*failed)[0].BackendError.has_value());
    EXPECT_EQ((*failed)[0].BackendError->Code(), c.code);
    // Listeners get the backend's own report as the message, and the same text must be in the
    // error log.
    EXPECT_EQ((*failed)[0].ErrorMessage, (*failed)[0].BackendError->ErrorReport);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (*failed)[0].ErrorMessage));
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0].State, StorePurchaseState::Failed);
    EXPECT_TRUE(succeeded->empty());
    EXPECT_EQ(Balances(), before);
    EXPECT_EQ(inventory->GetItemRemainingUses(c.id), 0);
  }
}

TEST_F(ShopPurchaseTest, APurchaseFromAStoreThatIsNotLoadedIsRefusedWithoutAStart) {
  StartAndLogIn();
  // PreloadAll is left out on purpose: the shop exists, but none of its stores has been loaded.
  StartShop();
  // Built by hand, because an unloaded store has no product to hand out.
  ShopProduct product;
  product.Id = "coins_small";
  product.StoreId = StoreId::AirCoinStore;
  product.Price = 20;
  product.CurrencyType = "GM";
  // The two cases are a known store that is still empty and an id for which there is no store at
  // all; both must end the same way.
  for (StoreId store : {StoreId::AirCoinStore, StoreId::None}) {
    SCOPED_TRACE(static_cast<int>(store));
    ClearSignals();
    product.StoreId = store;
    shop->Purchase(product);
    AnswerFrames();
    EXPECT_TRUE(started->empty());
    ASSERT_EQ(failed->size(), 1u);
    EXPECT_EQ((*failed)[0].ErrorMessage, "Shop not loaded!");
    EXPECT_FALSE((*failed)[0].BackendError.has_value());
    // Finished fires even though no start came before it, so a listener must not count on the two
    // being paired.
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0].State, StorePurchaseState::Failed);
    EXPECT_EQ((*finished)[0].Product.Id, "coins_small");
  }
  EXPECT_EQ(Stored("GM"), 30);
  EXPECT_EQ(Stored("AC"), 1000);
}

TEST_F(ShopPurchaseTest, AGemPackThePlatformDoesNotSellIsNotBought) {
  // Must come before the start, because StartShop is what loads the table. It leaves gems_huge
  // known but unavailable and gems_medium out altogether, and both have to give the same message.
  SetProductTable(R"({"currencyCode": "USD", "products": [
      {"id": "gems_small", "localizedPrice": "$1.99"},
      {"id": "gems_huge", "localizedPrice": "$19.99", "available": false}]})");
  StartGameWithShop();
  for (const char* id : {"gems_huge", "gems_medium"}) {
    SCOPED_TRACE(id);
    ClearSignals();
    shop->Purchase(Product(StoreId::GemStore, id));
    AnswerFrames();
    // The backend still lists both packs, so the gem store holds them and the purchase starts; the
    // platform side is what stops it.
    EXPECT_EQ(started->size(), 1u);
    ASSERT_EQ(failed->size(), 1u);
    EXPECT_EQ((*failed)[0].ErrorMessage,
              "Not purchasing product, either is not found or is not available for purchase");
    ASSERT_EQ(finished->size(), 1u);
  }
  // Not in the table: listed without a price text.
  EXPECT_EQ(Product(StoreId::GemStore, "gems_medium").LocalizedPrice, "");
  EXPECT_EQ(Stored("GM"), 30);
}

}  // namespace
