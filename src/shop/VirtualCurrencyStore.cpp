/*
 * Prices the listing's items for display and sends purchases to the backend, with both results
 * announced on the signal bus. The price and currency that Build stores in a product are the ones
 * Purchase later sends.
 */
#include "shop/VirtualCurrencyStore.h"

#include "engine/log/Log.h"
#include "services/CatalogService.h"
#include "shop/ShopPriceUtils.h"
#include "signals/ShopSignals.h"

void VirtualCurrencyStore::Build() {
  std::vector<ShopProduct> products;
  for (const StoreItem& item : listing_) {
    auto product = DescribeProduct(item);
    // An item without a description is left out, so the list can be shorter than the listing.
    if (!product) continue;
    auto [price, currency] = ShopPriceUtils::GetVirtualPrice(item.VirtualCurrencyPrices);
    product->Price = price;
    product->CurrencyType = currency;
    product->LocalizedPrice = std::to_string(price);
    product->IsIap = false;
    products.push_back(std::move(*product));
  }
  // Replaced before the signal fires, so that a handler reading Products() sees the new list.
  products_ = std::move(products);
  signalBus_.Fire(ShopSignals::StoreLoadSucceeded(id_));
}

void VirtualCurrencyStore::Purchase(const ShopProduct& product) {
  PurchaseItemRequest request;
  request.CatalogVersion = CatalogService::CatalogVersion;
  request.ItemId = product.Id;
  request.Price = product.Price;
  request.VirtualCurrency = product.CurrencyType;
  request.StoreId = StringStoreId();
  // Each callback keeps its own copy of the product, but also uses this store, which must still
  // exist when the answer comes.
  backend_.PurchaseItem(
      request,
      [this, product](const PurchaseItemResult&) { signalBus_.Fire(ShopSignals::StorePurchaseSucceeded(product)); },
      [this, product](const BackendError& error) {
        engine::Log::Error(error.ErrorReport);
        signalBus_.Fire(ShopSignals::StorePurchaseFailed(product, error.ErrorReport, error));
      });
}
