/*
 * Plays the part of a platform store on the frame loop. Initialize and InitiatePurchase only queue
 * work, which OnFrame runs some frames later; the listener is called from there. A successful
 * initialisation fills the product list that purchases are checked against. A completed purchase
 * is signed, entered in the ledger and handed to the listener, and it leaves the ledger once the
 * listener answers Complete or confirms it later.
 */
#include "shop/platform/SimulatedInAppPurchaseService.h"

#include <algorithm>
#include <iterator>

namespace GenericSystems::Shop {
namespace {

// Stands in where no registered product matches, so the listener still learns the id; the default
// fields leave it unavailable and without a price.
PlatformProduct UnknownProduct(const std::string& id) {
  PlatformProduct product;
  product.id = id;
  return product;
}

}  // namespace

std::optional<SimulatedPurchaseOutcome> ParsePurchaseOutcome(std::string_view text) {
  if (text == "complete") return SimulatedPurchaseOutcome::Complete;
  if (text == "cancel") return SimulatedPurchaseOutcome::Cancel;
  if (text == "fail") return SimulatedPurchaseOutcome::Fail;
  return std::nullopt;
}

SimulatedInAppPurchaseService::SimulatedInAppPurchaseService(engine::FrameLoop& loop, ProductTable table,
                                                             const ReceiptSigner& signer, SimulatedStoreLedger& ledger,
                                                             SimulatedInAppPurchaseSettings settings)
    : loop_(loop), table_(std::move(table)), signer_(signer), ledger_(ledger), settings_(settings) {
  frameCallback_ = loop_.Add(engine::FramePhase::Update, [this] { OnFrame(); });
}

// The loop's callback holds this object's address, so it has to be removed here, and the loop must
// outlive the service.
SimulatedInAppPurchaseService::~SimulatedInAppPurchaseService() { loop_.Remove(frameCallback_); }

// Work asked for at frame 200 with answerFrames 10 is due at frame 210. Zero or a negative setting
// counts as 1, so work is never due in the frame that schedules it.
void SimulatedInAppPurchaseService::Schedule(std::function<void()> work) {
  scheduled_.push_back(
      Scheduled{loop_.FrameCount() + static_cast<std::uint64_t>(std::max(1, settings_.answerFrames)), std::move(work)});
}

void SimulatedInAppPurchaseService::OnFrame() {
  // Answers may schedule more work (a purchase started from a listener);
  // take out what is due first, in the order it was asked for.
  std::vector<Scheduled> due;
  const auto now = loop_.FrameCount();
  // A stable partition moves the due entries to the front and keeps their order. They leave
  // scheduled_ before any runs, because work that calls Schedule may reallocate that vector.
  auto firstLater = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                          [now](const Scheduled& s) { return s.dueFrame <= now; });
  std::move(scheduled_.begin(), firstLater, std::back_inserter(due));
  scheduled_.erase(scheduled_.begin(), firstLater);
  for (auto& entry : due) entry.work();
}

void SimulatedInAppPurchaseService::Initialize(IInAppPurchaseListener& listener,
                                               std::vector<ProductDefinition> products) {
  // The listener changes at once, so purchases still waiting for their answer will report to the
  // new one.
  listener_ = &listener;
  const auto initialization = ++initializations_;
  Schedule([this, initialization, definitions = std::move(products)] {
    // With two calls in quick succession, the first piece of work finds 1 against a count of 2 and
    // does nothing, so only the second is answered.
    if (initialization == initializations_) AnswerInitialization(definitions);
  });
}

void SimulatedInAppPurchaseService::AnswerInitialization(const std::vector<ProductDefinition>& definitions) {
  // Read when the answer is due, so a SetAvailable call made during the wait still counts.
  if (!settings_.available) {
    initialized_ = false;
    listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  std::vector<PlatformProduct> products;
  bool anyKnown = false;
  // A definition missing from the table still gets a row, with an empty price and marked
  // unavailable, so the list keeps the order and length of the definitions. One known product is
  // enough to succeed.
  for (const auto& definition : definitions) {
    const ProductTableEntry* entry = table_.Find(definition.id);
    anyKnown = anyKnown || entry;
    products.push_back(PlatformProduct{definition.id, definition.type, entry ? entry->localizedPrice : "",
                                       table_.CurrencyCode(), entry && entry->available});
  }
  if (!anyKnown) {
    initialized_ = false;
    listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  // The list and the flag are set before the listener is told, so it can read the products from
  // inside OnInitialized.
  products_ = std::move(products);
  initialized_ = true;
  listener_->OnInitialized(*this);
  // Paid for but never finished by the game (it was closed, or could not
  // keep the receipt): hand them over again.
  for (const PlatformReceipt& receipt : std::vector<PlatformReceipt>(ledger_.Unfinished())) {
    const PlatformProduct* product = WithId(receipt.ProductId);
    HandOver(PlatformPurchase{product ? *product : UnknownProduct(receipt.ProductId), receipt});
  }
}

const PlatformProduct* SimulatedInAppPurchaseService::WithId(const std::string& productId) const {
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](const PlatformProduct& product) { return product.id == productId; });
  return it == products_.end() ? nullptr : &*it;
}

void SimulatedInAppPurchaseService::InitiatePurchase(const std::string& productId) {
  // The outcome is settled at the call, so queued outcomes follow the order in which purchases
  // start. One is used up even if the product then proves unavailable.
  SimulatedPurchaseOutcome outcome = settings_.purchaseOutcome;
  if (!queuedOutcomes_.empty()) {
    outcome = queuedOutcomes_.front();
    queuedOutcomes_.pop_front();
  }
  Schedule([this, productId, outcome] { AnswerPurchase(productId, outcome); });
}

void SimulatedInAppPurchaseService::AnswerPurchase(const std::string& productId, SimulatedPurchaseOutcome outcome) {
  // A purchase started before any Initialize has nobody to report to and is dropped.
  if (!listener_) return;
  const PlatformProduct* known = initialized_ ? WithId(productId) : nullptr;
  const PlatformProduct product = known ? *known : UnknownProduct(productId);
  // Checked before the outcome, so a queued Cancel on an unavailable product still reports
  // ProductUnavailable.
  if (!known || !known->availableToPurchase) {
    listener_->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  switch (outcome) {
    case SimulatedPurchaseOutcome::Cancel:
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
      return;
    case SimulatedPurchaseOutcome::Fail:
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
      return;
    case SimulatedPurchaseOutcome::Complete:
      break;
  }
  const PlatformReceipt receipt = signer_.Sign(ledger_.NextTransactionId(), productId);
  // Entered before the listener sees the purchase, so a game closed during ProcessPurchase gets it
  // again, and a confirmation made inside that call finds it.
  ledger_.AddUnfinished(receipt);
  HandOver(PlatformPurchase{product, receipt});
}

void SimulatedInAppPurchaseService::HandOver(const PlatformPurchase& purchase) {
  if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
    ledger_.RemoveUnfinished(purchase.receipt.TransactionId);
  }
}

void SimulatedInAppPurchaseService::ConfirmPendingPurchase(const std::string& transactionId) {
  ledger_.RemoveUnfinished(transactionId);
}

}  // namespace GenericSystems::Shop
