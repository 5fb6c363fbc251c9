/*
 * Turns a store id into a new store that the caller owns. Only the gem store is given the purchase
 * service and the pending receipts; the other two are built from the shared services alone.
 */
#include "shop/ShopStoreFactory.h"

#include <stdexcept>
#include <string>

#include "shop/AirCoinStore.h"
#include "shop/GemStore.h"
#include "shop/ItemStore.h"

// The purchase service and the receipts are held by reference, so both must outlive the factory.
ShopStoreFactory::ShopStoreFactory(const ShopStoreServices& services,
                                   GenericSystems::Shop::IInAppPurchaseService& purchaseService,
                                   PendingReceipts& pendingReceipts)
    : services_(services), purchaseService_(purchaseService), pendingReceipts_(pendingReceipts) {}

std::unique_ptr<IShopStore> ShopStoreFactory::Create(StoreId storeId) const {
  switch (storeId) {
    case StoreId::GemStore:
      return std::make_unique<GemStore>(services_, purchaseService_, pendingReceipts_);
    case StoreId::AirCoinStore:
      return std::make_unique<AirCoinStore>(services_);
    case StoreId::ItemStore:
      return std::make_unique<ItemStore>(services_);
    case StoreId::None:
      break;
  }
  throw std::out_of_range("storeId: no store has the id " + std::to_string(static_cast<int>(storeId)));
}
