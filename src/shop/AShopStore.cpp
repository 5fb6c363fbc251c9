/*
 * Fetches a store's listing from the backend and hands it to the derived store's Build, with
 * shared help for describing and finding products. Load keeps the listing in listing_ before
 * calling Build, which reads it from there. A failed fetch is signalled here, while the success
 * signal after a fetch is left to the derived store, whose building may itself have to wait for an
 * answer.
 */
#include "shop/AShopStore.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "services/ItemCustomData.h"
#include "signals/ShopSignals.h"

AShopStore::AShopStore(StoreId id, const ShopStoreServices& services)
    : id_(id),
      signalBus_(services.signalBus),
      backend_(services.backend),
      catalog_(services.catalog),
      localization_(services.localization) {}

std::string AShopStore::StringStoreId() const { return std::to_string(static_cast<int>(id_)); }

ShopProduct AShopStore::GetProductById(const std::string& productId) const {
  const auto& products = Products();
  auto it = std::find_if(products.begin(), products.end(),
                         [&](const ShopProduct& product) { return product.Id == productId; });
  // An unknown id yields the null product rather than an error, so callers that put the result
  // into a signal always have a product to send.
  return it == products.end() ? ShopProduct::NULL_PRODUCT() : *it;
}

void AShopStore::Load() {
  // A loaded store still fires the signal, so a caller waiting for it need not know whether a
  // fetch took place.
  if (IsLoaded()) {
    signalBus_.Fire(ShopSignals::StoreLoadSucceeded(id_));
    return;
  }
  // Both callbacks use this store, so it must still exist when the backend answers.
  backend_.GetStoreItems(
      GetStoreItemsRequest{StringStoreId()},
      [this](const GetStoreItemsResult& result) {
        listing_ = result.Store;
        Build();
      },
      [this](const BackendError& error) {
        engine::Log::Error(error.ErrorReport);
        signalBus_.Fire(ShopSignals::StoreLoadFailed(id_, error.ErrorReport));
      });
}

std::optional<ShopProduct> AShopStore::DescribeProduct(const StoreItem& item) const {
  const CatalogItem* catalogItem = catalog_.GetCatalogItembyId(item.ItemId);
  if (!catalogItem) {
    engine::Log::Warning("Store " + StringStoreId() + " lists \"" + item.ItemId +
                         "\", which is not in the catalogue; it is not offered");
    return std::nullopt;
  }
  // Price, currency and the in-app purchase flag are not filled here; the derived store sets them
  // afterwards, as GemStore::BuildProducts does.
  ShopProduct product;
  product.Id = item.ItemId;
  product.Title = localization_.Translate(catalogItem->DisplayName);
  product.Description = localization_.Translate(catalogItem->Description);
  product.SpriteAddress = ItemCustomData::Of(*catalogItem).sprite;
  product.StoreId = id_;
  product.CatalogItem = *catalogItem;
  product.StoreItem = item;
  return product;
}
