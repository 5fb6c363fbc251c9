// IShopController: the shop as screens and states use it: the three stores,
// their loading, and purchases that check the store is ready first.
#pragma once

#include "shop/IShopStore.h"
#include "signals/values/ShopProduct.h"
#include "signals/values/StoreId.h"

class IShopController {
 public:
  virtual ~IShopController() = default;
  // The store of that id, or null.
  virtual IShopStore* GetStore(StoreId storeId) const = 0;
  // Load() on every store.
  virtual void PreloadAll() = 0;
  virtual void Load(StoreId storeId) = 0;
  // The store exists and is loaded.
  virtual bool IsLoaded(StoreId storeId) const = 0;
  // Bought from the product's store; ends with exactly one StorePurchaseFinished.
  virtual void Purchase(const ShopProduct& product) = 0;
};
