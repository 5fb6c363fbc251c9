// IShopStore: one store of the shop, a backend store listing turned into
// products. Load fetches the listing and builds the products; outcomes are
// fired as ShopSignals (StoreLoadSucceeded / StoreLoadFailed, and the
// purchase signals).
#pragma once

#include <string>
#include <vector>

#include "signals/values/ShopProduct.h"

class IShopStore {
 public:
  virtual ~IShopStore() = default;
  virtual bool IsLoaded() const = 0;
  // The backend store id: the StoreId's value as decimal text ("0", "1", "2").
  virtual std::string StringStoreId() const = 0;
  virtual const std::vector<ShopProduct>& Products() const = 0;
  // The first product with that Id, else ShopProduct::NULL_PRODUCT().
  virtual ShopProduct GetProductById(const std::string& productId) const = 0;
  virtual void Build() = 0;
  virtual void Load() = 0;
  virtual void Purchase(const ShopProduct& product) = 0;
};
