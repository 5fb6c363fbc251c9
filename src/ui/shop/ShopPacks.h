// ShopPacks: what a currency pack holds and which pack of a store gives the
// most for its price, for the amount badge and the "best value" ribbon.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "signals/values/ShopProduct.h"

namespace ShopPacks {

struct Contents {
  std::string currency;  // "GM", "AC", "EN"
  unsigned amount = 0;
};

// The one currency the product's purchase grants with it, or none (an item,
// or a bundle of several currencies).
std::optional<Contents> PackContents(const ShopProduct& product);

// The ids of the best buys: among the packs that grant the same currency for
// the same price currency, the one with the most per unit of price. A pack
// with nothing to compare with is no best buy.
std::set<std::string> BestValue(const std::vector<ShopProduct>& products);

}  // namespace ShopPacks
