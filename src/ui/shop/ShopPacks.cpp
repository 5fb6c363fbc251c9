/*
 * Reads a product's bundle as a currency pack and ranks packs by the amount granted per unit of
 * price. BestValue leaves out what PackContents does not accept, so a mixed product list can be
 * passed.
 */
#include "ui/shop/ShopPacks.h"

#include <map>
#include <utility>

namespace ShopPacks {

std::optional<Contents> PackContents(const ShopProduct& product) {
  const auto& bundle = product.CatalogItem.Bundle;
  if (!bundle || !bundle->ItemContents.empty() || bundle->VirtualCurrencyContents.size() != 1) return std::nullopt;
  const auto& [currency, amount] = *bundle->VirtualCurrencyContents.begin();
  if (amount == 0) return std::nullopt;
  return Contents{currency, amount};
}

std::set<std::string> BestValue(const std::vector<ShopProduct>& products) {
  struct Group {
    int members = 0;
    double best = 0.0;
    std::string id;
  };
  std::map<std::pair<std::string, std::string>, Group> groups;
  for (const ShopProduct& product : products) {
    const auto contents = PackContents(product);
    // A price of zero or less has no meaningful ratio and would spoil the division below.
    if (!contents || product.Price <= 0) continue;
    Group& group = groups[{contents->currency, product.CurrencyType}];
    ++group.members;
    const double perPrice = static_cast<double>(contents->amount) / product.Price;
    // Strictly greater, so a tie keeps the earlier product. 100 for 2 gives 50; 300 for 5 then
    // gives 60 and takes over.
    if (perPrice > group.best) {
      group.best = perPrice;
      group.id = product.Id;
    }
  }
  std::set<std::string> best;
  for (const auto& [key, group] : groups) {
    if (group.members > 1) best.insert(group.id);
  }
  return best;
}

}  // namespace ShopPacks
