/*
 * Sells gem packs in two stages: the platform takes the payment, then the backend credits the
 * receipt. Loading runs from Build through the platform's initialisation to OnInitialized, which
 * builds the products and retries the receipts left pending. A purchase runs from Purchase through
 * the platform to ProcessPurchase, Credit and, once the outcome is final, Settle. crediting_ holds
 * the transactions awaiting an answer, while pendingReceipts_ holds those still owed a final one,
 * across restarts.
 */
#include "shop/GemStore.h"

#include "engine/log/Log.h"
#include "signals/ShopSignals.h"

using namespace GenericSystems::Shop;

namespace {

// Refusals that no retry can turn into a credit.
bool IsSettledRefusal(const BackendError& error) {
  // An already credited receipt counts as settled because the gems were granted. Codes not listed
  // here, such as an unreachable backend's, keep the receipt for another attempt.
  switch (error.Code()) {
    case BackendErrorCode::ReceiptAlreadyCredited:
    case BackendErrorCode::ReceiptInvalid:
    case BackendErrorCode::ItemNotFound:
    case BackendErrorCode::InvalidRequest:
      return true;
    default:
      return false;
  }
}

}  // namespace

GemStore::GemStore(const ShopStoreServices& services, IInAppPurchaseService& purchaseService,
                   PendingReceipts& pendingReceipts)
    : AShopStore(StoreId::GemStore, services), purchaseService_(purchaseService), pendingReceipts_(pendingReceipts) {}

void GemStore::Build() {
  // Once loaded, the platform is already initialised, so only the products are rebuilt. Otherwise
  // the products wait for OnInitialized.
  if (IsLoaded()) {
    BuildProducts();
    return;
  }
  std::vector<ProductDefinition> definitions;
  for (const StoreItem& item : listing_) definitions.push_back(ProductDefinition{item.ItemId, ProductType::Consumable});
  purchaseService_.Initialize(*this, std::move(definitions));
}

void GemStore::OnInitialized(IStoreController& controller) {
  controller_ = &controller;
  BuildProducts();
  // Iterates over a copy because Credit can lead to Settle, which removes entries from the pending
  // list; an answer given during the call would otherwise invalidate the loop.
  for (const PlatformReceipt& receipt : std::vector<PlatformReceipt>(pendingReceipts_.All())) Credit(receipt, true);
}

// Needs controller_ to be set, which holds for both callers: OnInitialized sets it first, and
// Build comes here only when IsLoaded is true.
void GemStore::BuildProducts() {
  std::vector<ShopProduct> products;
  for (const StoreItem& item : listing_) {
    auto product = DescribeProduct(item);
    if (!product) continue;
    // A listing without an "RR" price gives 0. The text shown to the player comes from the
    // platform instead, and is empty when the platform does not know the item.
    auto price = item.VirtualCurrencyPrices.find("RR");
    product->Price = price == item.VirtualCurrencyPrices.end() ? 0 : static_cast<int>(price->second);
    product->CurrencyType = "RR";
    const PlatformProduct* platformProduct = controller_->WithId(item.ItemId);
    product->LocalizedPrice = platformProduct ? platformProduct->localizedPriceString : "";
    product->IsIap = true;
    products.push_back(std::move(*product));
  }
  // The new list is complete before it replaces the old one, and in place before the signal, so
  // listeners read the finished products.
  products_ = std::move(products);
  signalBus_.Fire(ShopSignals::StoreLoadSucceeded(StoreId::GemStore));
}

void GemStore::OnInitializeFailed(InitializationFailureReason reason) {
  const std::string message = "OnInitializeFailed InitializationFailureReason:" + std::string(ToString(reason));
  engine::Log::Error(message);
  signalBus_.Fire(ShopSignals::StoreLoadFailed(StoreId::GemStore, message));
}

void GemStore::Purchase(const ShopProduct& product) {
  // Before initialisation there is no controller, so the purchase takes the same refusal as an
  // unknown or unavailable product.
  const PlatformProduct* platformProduct = controller_ ? controller_->WithId(product.Id) : nullptr;
  if (platformProduct && platformProduct->availableToPurchase) {
    engine::Log::Info("Purchasing product asychronously: '" + product.Id + "'");
    controller_->InitiatePurchase(product.Id);
    return;
  }
  signalBus_.Fire(ShopSignals::StorePurchaseFailed(
      product, "Not purchasing product, either is not found or is not available for purchase", std::nullopt));
}

void GemStore::OnPurchaseFailed(const PlatformProduct& platformProduct, PurchaseFailureReason reason) {
  const ShopProduct product = GetProductById(platformProduct.id);
  // Backing out is not an error, so it gets its own signal and no message.
  if (reason == PurchaseFailureReason::UserCancelled) {
    signalBus_.Fire(ShopSignals::StorePurchaseCancelled(product));
    return;
  }
  const std::string message = engine::ILocalization::Format("Error: {0}", {std::string(ToString(reason))});
  signalBus_.Fire(ShopSignals::StorePurchaseFailed(product, message, std::nullopt));
}

PurchaseProcessingResult GemStore::ProcessPurchase(const PlatformPurchase& purchase) {
  // Only once the receipt is on the device may the platform forget it.
  const bool kept = pendingReceipts_.Add(purchase.receipt);
  if (!kept) {
    engine::Log::Error("The receipt of a purchase of '" + purchase.product.id +
                       "' could not be kept on the device; the platform keeps it until it is credited");
  }
  // The credit is tried even if the receipt could not be saved. Pending then leaves the platform
  // holding the purchase until Settle confirms it.
  Credit(purchase.receipt, false);
  return kept ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void GemStore::Credit(const PlatformReceipt& receipt, bool earlierSession) {
  // The insert fails when this transaction is already awaiting an answer, so a receipt delivered
  // twice sends one request. Both answers erase the entry, which lets an unsettled receipt be
  // tried again.
  if (!crediting_.insert(receipt.TransactionId).second) return;
  backend_.CreditPurchase(
      CreditPurchaseRequest{receipt.ProductId, receipt},
      [this, receipt](const CreditPurchaseResult&) {
        // Settled before the signal, so listeners run when the receipt is no longer pending.
        Settle(receipt);
        signalBus_.Fire(ShopSignals::StorePurchaseSucceeded(GetProductById(receipt.ProductId)));
      },
      [this, receipt, earlierSession](const BackendError& error) {
        crediting_.erase(receipt.TransactionId);
        // Other errors leave the receipt in pendingReceipts_, from where the next OnInitialized
        // credits it again.
        if (IsSettledRefusal(error)) Settle(receipt);
        if (earlierSession && error.Code() == BackendErrorCode::ReceiptAlreadyCredited) {
          // Credited just before the game was closed; only the answer was lost.
          engine::Log::Info("The purchase of '" + receipt.ProductId +
                            "' kept from an earlier session was credited then");
          return;
        }
        engine::Log::Error(error.ErrorReport);
        if (!earlierSession) {
          signalBus_.Fire(
              ShopSignals::StorePurchaseFailed(GetProductById(receipt.ProductId), error.ErrorReport, error));
        }
      });
}

void GemStore::Settle(const PlatformReceipt& receipt) {
  crediting_.erase(receipt.TransactionId);
  pendingReceipts_.Remove(receipt.TransactionId);
  // Confirming releases a purchase that ProcessPurchase answered with Pending.
  if (controller_) controller_->ConfirmPendingPurchase(receipt.TransactionId);
}
