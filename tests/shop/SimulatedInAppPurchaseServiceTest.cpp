// The simulated platform store on its own, with a listener that records what
// it is told: when it answers, what a purchase ends in, the receipts it
// signs, and the purchases it keeps until the game finishes them.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "shop/platform/SimulatedInAppPurchaseService.h"
#include "support/TestGame.h"

namespace {

using namespace GenericSystems::Shop;

constexpr const char* Key = "simulated-store-test-key";

// Plays the game's part towards the platform store. It notes each callback for the tests to
// compare and replies to a purchase with whatever a test has put in answer.
class RecordingListener final : public IInAppPurchaseListener {
 public:
  void OnInitialized(IStoreController& c) override {
    // Kept so that tests can buy and confirm through it. Restart replaces the whole listener, so
    // no pointer from an earlier service is left in it.
    controller = &c;
    ++initialized;
  }
  void OnInitializeFailed(InitializationFailureReason reason) override { initializeFailure = reason; }
  PurchaseProcessingResult ProcessPurchase(const PlatformPurchase& purchase) override {
    purchases.push_back(purchase);
    // Complete lets the store forget the purchase. Pending makes it keep the purchase and hand it
    // over again until it is confirmed.
    return answer;
  }
  void OnPurchaseFailed(const PlatformProduct& product, PurchaseFailureReason reason) override {
    failures.emplace_back(product.id, reason);
  }

  IStoreController* controller = nullptr;
  int initialized = 0;
  std::optional<InitializationFailureReason> initializeFailure;
  std::vector<PlatformPurchase> purchases;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
};

ProductTable Table() {
  return ProductTable::Parse(R"({"currencyCode": "USD", "products": [
      {"id": "gems_small", "localizedPrice": "$1.99"},
      {"id": "gems_huge", "localizedPrice": "$19.99", "available": false}]})",
                             "test table");
}

// One id of each kind: for sale, in the table but unavailable, and not in the table.
const std::vector<ProductDefinition> Definitions = {{"gems_small"}, {"gems_huge"}, {"gems_unknown"}};

class SimulatedInAppPurchaseServiceTest : public ::testing::Test {
 protected:
  SimulatedInAppPurchaseServiceTest() : signer(Key) { Restart(); }

  // As after the game was closed: a new service on the same ledger file.
  void Restart(SimulatedInAppPurchaseSettings settings = {}) {
    // The service goes first, as it was given the old ledger by reference. Reading the file again
    // is what shows whether something was really saved.
    service.reset();
    ledger = std::make_unique<SimulatedStoreLedger>(directory.Path() / "purchase-store.json");
    service = std::make_unique<SimulatedInAppPurchaseService>(loop, Table(), signer, *ledger, settings);
    // Also puts answer back to Complete, so a test that wants Pending has to set it again after a
    // restart.
    listener = RecordingListener{};
  }

  // Ten frames are more than the default settings need for an answer. Purchases left unfinished in
  // the ledger are handed over during this call too.
  void Initialize() {
    service->Initialize(listener, Definitions);
    testsupport::RunFrames(loop, 10);
    ASSERT_NE(listener.controller, nullptr);
  }

  // Members are destroyed in reverse order, so the service goes before the ledger, signer and loop
  // it was given, and the directory goes last, after the ledger that has its file there.
  testsupport::TempDirectory directory;
  engine::FrameLoop loop;
  ReceiptSigner signer;
  std::unique_ptr<SimulatedStoreLedger> ledger;
  std::unique_ptr<SimulatedInAppPurchaseService> service;
  RecordingListener listener;
};

TEST_F(SimulatedInAppPurchaseServiceTest, ItAnswersAFixedNumberOfFramesAfterEachCall) {
  // With 4 answer frames, three frames bring nothing and the fourth brings the answer. The
  // purchase below is counted the same way, from its own call.
  Restart(SimulatedInAppPurchaseSettings{4});
  service->Initialize(listener, Definitions);
  testsupport::RunFrames(loop, 3);
  EXPECT_EQ(listener.initialized, 0);
  loop.RunFrame();
  EXPECT_EQ(listener.initialized, 1);

  listener.controller->InitiatePurchase("gems_small");
  EXPECT_TRUE(listener.purchases.empty());
  testsupport::RunFrames(loop, 3);
  EXPECT_TRUE(listener.purchases.empty());
  loop.RunFrame();
  EXPECT_EQ(listener.purchases.size(), 1u);
}

TEST_F(SimulatedInAppPurchaseServiceTest, InitialisationFailsWhenUnavailableOrWhenNoProductIsKnown) {
  // Answers after 1 frame, with the platform unavailable.
  Restart(SimulatedInAppPurchaseSettings{1, false});
  service->Initialize(listener, Definitions);
  testsupport::RunFrames(loop, 2);
  EXPECT_EQ(listener.initializeFailure, InitializationFailureReason::PurchasingUnavailable);
  EXPECT_FALSE(service->IsInitialized());

  // A fresh listener, so the first failure reason cannot be mistaken for the second.
  listener = RecordingListener{};
  service->SetAvailable(true);
  service->Initialize(listener, {{"gems_unknown"}});
  testsupport::RunFrames(loop, 2);
  EXPECT_EQ(listener.initializeFailure, InitializationFailureReason::NoProductsAvailable);

  // A known product is enough; the others are listed, not for sale.
  listener = RecordingListener{};
  // The same service can be initialised again after it has failed, with no restart in between.
  Initialize();
  EXPECT_FALSE(listener.initializeFailure);
  const auto& products = listener.controller->Products();
  // Products come back in the order of the definitions, including the one the table does not know,
  // which has an empty price text.
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].localizedPriceString, "$1.99");
  EXPECT_EQ(products[0].isoCurrencyCode, "USD");
  EXPECT_TRUE(products[0].availableToPurchase);
  EXPECT_FALSE(products[1].availableToPurchase);
  EXPECT_EQ(products[2].localizedPriceString, "");
  EXPECT_FALSE(products[2].availableToPurchase);
}

TEST_F(SimulatedInAppPurchaseServiceTest, APurchaseEndsAsQueuedThenAsSet) {
  // Fail is the standing outcome, used once the queue is empty. Of the three gems_small purchases,
  // the first is cancelled, the second completes and the third is declined.
  Restart(SimulatedInAppPurchaseSettings{1, true, SimulatedPurchaseOutcome::Fail});
  Initialize();
  service->QueuePurchaseOutcome(SimulatedPurchaseOutcome::Cancel);
  service->QueuePurchaseOutcome(SimulatedPurchaseOutcome::Complete);
  for (const char* id : {"gems_small", "gems_small", "gems_small", "gems_huge", "gems_unknown"}) {
    listener.controller->InitiatePurchase(id);
  }
  testsupport::RunFrames(loop, 2);
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(listener.purchases[0].product.id, "gems_small");
  // Failures arrive in the order of the purchases. The two products not for sale end as
  // ProductUnavailable, not with the standing PaymentDeclined.
  const std::vector<std::pair<std::string, PurchaseFailureReason>> failures = {
      {"gems_small", PurchaseFailureReason::UserCancelled},
      {"gems_small", PurchaseFailureReason::PaymentDeclined},
      {"gems_huge", PurchaseFailureReason::ProductUnavailable},
      {"gems_unknown", PurchaseFailureReason::ProductUnavailable},
  };
  EXPECT_EQ(listener.failures, failures);
}

TEST_F(SimulatedInAppPurchaseServiceTest, ReceiptsAreSignedForTheBackendAndTransactionsNeverRepeat) {
  Initialize();
  listener.controller->InitiatePurchase("gems_small");
  testsupport::RunFrames(loop, 11);
  Restart();
  Initialize();
  listener.controller->InitiatePurchase("gems_small");
  testsupport::RunFrames(loop, 11);
  // One and not two: the restart emptied the listener, and the first purchase was completed, so it
  // is not handed over again.
  ASSERT_EQ(listener.purchases.size(), 1u);
  const PlatformReceipt second = listener.purchases[0].receipt;
  EXPECT_TRUE(signer.IsValid(second));
  EXPECT_EQ(second.ProductId, "gems_small");
  // The number goes on from the ledger file. A count that began again with each service would give
  // "sim-1" twice.
  EXPECT_EQ(second.TransactionId, "sim-2");
  PlatformReceipt forged = second;
  // The signature covers the product id, so a receipt for a small pack cannot be passed off as one
  // for a larger pack.
  forged.ProductId = "gems_huge";
  EXPECT_FALSE(signer.IsValid(forged));
}

TEST_F(SimulatedInAppPurchaseServiceTest, APendingPurchaseIsHandedOverAgainUntilConfirmedAlsoAfterARestart) {
  Initialize();
  listener.answer = PurchaseProcessingResult::Pending;
  listener.controller->InitiatePurchase("gems_small");
  testsupport::RunFrames(loop, 11);
  ASSERT_EQ(listener.purchases.size(), 1u);
  const std::string transaction = listener.purchases[0].receipt.TransactionId;

  Restart();
  // Has to be set before Initialize, because the kept purchase is handed over in there; with
  // Complete it would be finished at once and nothing would be left to confirm.
  listener.answer = PurchaseProcessingResult::Pending;
  Initialize();
  // No purchase was started since the restart, so this one comes from the ledger, under its old
  // transaction id.
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(listener.purchases[0].receipt.TransactionId, transaction);
  EXPECT_EQ(listener.purchases[0].product.localizedPriceString, "$1.99");

  // Confirmed by transaction id, and the restart after it checks that the ledger file no longer
  // holds the purchase.
  listener.controller->ConfirmPendingPurchase(transaction);
  Restart();
  Initialize();
  EXPECT_TRUE(listener.purchases.empty());
}

TEST_F(SimulatedInAppPurchaseServiceTest, ACompletedPurchaseIsForgotten) {
  Initialize();
  listener.controller->InitiatePurchase("gems_small");
  testsupport::RunFrames(loop, 11);
  ASSERT_EQ(listener.purchases.size(), 1u);
  // Answering Complete is enough to clear the ledger; ConfirmPendingPurchase is not needed here.
  EXPECT_TRUE(ledger->Unfinished().empty());
  Restart();
  Initialize();
  EXPECT_TRUE(listener.purchases.empty());
}

}  // namespace
