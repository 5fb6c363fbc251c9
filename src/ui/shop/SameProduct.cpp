/*
 * Compares two products by value, working down from the product to its catalogue item and that
 * item's optional container and bundle. The store item counts with its id and its virtual-currency
 * prices.
 */
#include "ui/shop/SameProduct.h"

#include <tuple>

namespace {

bool Same(const CatalogItemContainer& a, const CatalogItemContainer& b) {
  return a.ItemContents == b.ItemContents && a.VirtualCurrencyContents == b.VirtualCurrencyContents;
}

// Two absent values are the same, one absent value is a difference. After the first test b is
// present whenever a is, so neither is read while empty.
bool Same(const std::optional<CatalogItemContainer>& a, const std::optional<CatalogItemContainer>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || Same(*a, *b);
}

bool Same(const CatalogItem& a, const CatalogItem& b) {
  // The tuples hold references, so no strings or lists are copied. Both sides must name the fields
  // in the same order.
  return std::tie(a.ItemId, a.DisplayName, a.Description, a.Tags, a.CustomData, a.VirtualCurrencyPrices,
                  a.GrantsOnlyBundle, a.UsageCount, a.IsStackable) ==
             std::tie(b.ItemId, b.DisplayName, b.Description, b.Tags, b.CustomData, b.VirtualCurrencyPrices,
                      b.GrantsOnlyBundle, b.UsageCount, b.IsStackable) &&
         Same(a.Container, b.Container) && Same(a.Bundle, b.Bundle);
}

}  // namespace

bool SameProduct(const ShopProduct& a, const ShopProduct& b) {
  return std::tie(a.Id, a.Price, a.LocalizedPrice, a.Title, a.Description, a.CurrencyType, a.SpriteAddress, a.StoreId,
                  a.IsIap) == std::tie(b.Id, b.Price, b.LocalizedPrice, b.Title, b.Description, b.CurrencyType,
                                       b.SpriteAddress, b.StoreId, b.IsIap) &&
         Same(a.CatalogItem, b.CatalogItem) && a.StoreItem.ItemId == b.StoreItem.ItemId &&
         a.StoreItem.VirtualCurrencyPrices == b.StoreItem.VirtualCurrencyPrices;
}
