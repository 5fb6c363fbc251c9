// ShopDiscount: how much cheaper a virtual-currency product is in its store
// than the catalogue's base price, judged on the gem ("GM") prices, as the
// discount tag shows it.
#pragma once

#include <optional>

#include "signals/values/ShopProduct.h"

namespace ShopDiscount {

// The whole number nearest to x; a half goes to the even neighbour (2.5 -> 2).
long RoundHalfToEven(double x);

// The percentage to show on the tag, or none: real-money products, items
// without a gem base price and store prices that are not below it show none.
std::optional<long> Percent(const ShopProduct& product);

}  // namespace ShopDiscount
