// ItemStore: boosters, energy and other items, sold for air coins or gems
// (backend store "2").
#pragma once

#include "shop/VirtualCurrencyStore.h"

class ItemStore final : public VirtualCurrencyStore {
 public:
  explicit ItemStore(const ShopStoreServices& services) : VirtualCurrencyStore(StoreId::ItemStore, services) {}
};
