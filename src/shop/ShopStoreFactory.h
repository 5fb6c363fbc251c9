// ShopStoreFactory: makes the store of a StoreId.
#pragma once

#include <memory>

#include "shop/IShopStore.h"
#include "shop/PendingReceipts.h"
#include "shop/ShopStoreServices.h"
#include "shop/platform/IInAppPurchaseService.h"
#include "signals/values/StoreId.h"

class ShopStoreFactory final {
 public:
  ShopStoreFactory(const ShopStoreServices& services, GenericSystems::Shop::IInAppPurchaseService& purchaseService,
                   PendingReceipts& pendingReceipts);

  // GemStore, AirCoinStore or ItemStore; any other id throws std::out_of_range naming "storeId".
  std::unique_ptr<IShopStore> Create(StoreId storeId) const;

 private:
  ShopStoreServices services_;
  GenericSystems::Shop::IInAppPurchaseService& purchaseService_;
  PendingReceipts& pendingReceipts_;
};
