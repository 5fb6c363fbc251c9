/*
 * Compares a product's two gem prices and rounds the saving to a whole percentage.
 */
#include "ui/shop/ShopDiscount.h"

#include <cmath>

#include "shop/ShopPriceUtils.h"

namespace ShopDiscount {

long RoundHalfToEven(double x) {
  const double floor = std::floor(x);
  const double rest = x - floor;
  const long lower = static_cast<long>(floor);
  if (rest < 0.5) return lower;
  if (rest > 0.5) return lower + 1;
  // Exactly halfway: 2.5 stays at 2, while 3.5 goes up to 4.
  return lower % 2 == 0 ? lower : lower + 1;
}

std::optional<long> Percent(const ShopProduct& product) {
  if (product.IsIap) return std::nullopt;
  const double catalogue = ShopPriceUtils::GetVirtualPrice(product.CatalogItem.VirtualCurrencyPrices, "GM").first;
  const double store = ShopPriceUtils::GetVirtualPrice(product.StoreItem.VirtualCurrencyPrices, "GM").first;
  // Ruling out a base price of zero or less also keeps the division below defined.
  if (catalogue <= 0.0 || store >= catalogue) return std::nullopt;
  // A base price of 200 and a store price of 150 give 25.
  const double percent = (catalogue - store) / catalogue * 100.0;
  if (percent <= 0.0) return std::nullopt;
  return RoundHalfToEven(percent);
}

}  // namespace ShopDiscount
