// AirCoinStore: the air-coin packs, sold for gems (backend store "1").
#pragma once

#include "shop/VirtualCurrencyStore.h"

class AirCoinStore final : public VirtualCurrencyStore {
 public:
  explicit AirCoinStore(const ShopStoreServices& services) : VirtualCurrencyStore(StoreId::AirCoinStore, services) {}
};
