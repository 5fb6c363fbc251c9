// VirtualCurrencyStore: a store sold for the game's own currencies. Each
// product costs the first of its listing's "AC", "GM", "RR" prices, and a
// purchase is one backend purchase at that price in that store (the backend
// takes the price from the store listing, so a product whose price changed
// since the load is refused, as is one the player cannot afford).
#pragma once

#include <vector>

#include "shop/AShopStore.h"

class VirtualCurrencyStore : public AShopStore {
 public:
  // Loaded when it has at least one product.
  bool IsLoaded() const override { return !products_.empty(); }
  const std::vector<ShopProduct>& Products() const override { return products_; }
  // One product per listed item, in listing order; then StoreLoadSucceeded.
  void Build() override;
  void Purchase(const ShopProduct& product) override;

 protected:
  VirtualCurrencyStore(StoreId id, const ShopStoreServices& services) : AShopStore(id, services) {}

 private:
  std::vector<ShopProduct> products_;
};
