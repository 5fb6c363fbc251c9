/*
 * Picks one entry from an item's currency map and returns it as a signed amount with its code, so
 * that a missing price is an ordinary result and not an error.
 */
#include "shop/ShopPriceUtils.h"

#include <algorithm>
#include <limits>

namespace ShopPriceUtils {
namespace {

int AsPrice(unsigned amount) {
  // The clamp comes before the cast: with a 32-bit int, 3000000000 becomes 2147483647 and not a
  // negative price.
  return static_cast<int>(std::min<unsigned>(amount, static_cast<unsigned>(std::numeric_limits<int>::max())));
}

}  // namespace

std::pair<int, std::string> GetVirtualPrice(const std::map<std::string, unsigned>& virtualCurrencyPrices,
                                            std::string_view currencyType) {
  if (currencyType.empty()) {
    // The order of this list is the priority: {"GM": 5, "RR": 80} gives (5, "GM").
    for (const char* code : {"AC", "GM", "RR"}) {
      if (auto it = virtualCurrencyPrices.find(code); it != virtualCurrencyPrices.end()) {
        return {AsPrice(it->second), code};
      }
    }
    return {0, UnknownCurrency};
  }
  if (auto it = virtualCurrencyPrices.find(std::string(currencyType)); it != virtualCurrencyPrices.end()) {
    return {AsPrice(it->second), std::string(currencyType)};
  }
  return {0, UnknownCurrency};
}

}  // namespace ShopPriceUtils
