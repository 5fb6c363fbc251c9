// AShopStore: what every store shares: its id, the backend listing it
// loaded, the lookup of a product by id, and the load itself. A derived
// store builds its products from the listing (Build) and sells them
// (Purchase).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shop/IShopStore.h"
#include "shop/ShopStoreServices.h"
#include "signals/values/StoreId.h"
#include "signals/values/StoreItem.h"

class AShopStore : public IShopStore {
 public:
  std::string StringStoreId() const override;
  ShopProduct GetProductById(const std::string& productId) const override;
  // Loaded already: StoreLoadSucceeded at once. Else the listing is fetched
  // and built; a failed fetch fires StoreLoadFailed with the error report.
  void Load() override;

  StoreId Id() const { return id_; }

 protected:
  AShopStore(StoreId id, const ShopStoreServices& services);

  // The product of a listed item with what every store fills alike (id,
  // texts, picture, records); none, with a warning, when the catalogue does
  // not have the item, so the store never offers what it cannot describe.
  std::optional<ShopProduct> DescribeProduct(const StoreItem& item) const;

  const StoreId id_;
  ISignalBus& signalBus_;
  IBackendClient& backend_;
  const ICatalogService& catalog_;
  const engine::ILocalization& localization_;
  std::vector<StoreItem> listing_;
};
