// ShopProduct: a value record describing one product of a store, copied by
// value into every shop signal.
#pragma once

#include <string>

#include "signals/values/CatalogItem.h"
#include "signals/values/StoreId.h"
#include "signals/values/StoreItem.h"

struct ShopProduct {
  std::string Id;
  int Price = 0;
  std::string LocalizedPrice;
  std::string Title;
  std::string Description;
  std::string CurrencyType;
  std::string SpriteAddress;
  ::StoreId StoreId = ::StoreId::None;
  ::CatalogItem CatalogItem;
  ::StoreItem StoreItem;
  bool IsIap = false;

  // All fields empty, none, 0 or false: the product that was not found.
  static ShopProduct NULL_PRODUCT() { return ShopProduct{}; }
  bool IsNull() const { return Id.empty(); }
};
