// ShopPriceUtils: which of a store item's prices a virtual-currency product
// is sold for.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace ShopPriceUtils {

// The code of a price that is not there.
inline constexpr const char* UnknownCurrency = "unknown";

// With no currency asked for: the first of "AC", "GM", "RR" present, with its
// amount, else (0, "unknown"). With one: (its amount, the code) when present,
// else (0, "unknown").
std::pair<int, std::string> GetVirtualPrice(const std::map<std::string, unsigned>& virtualCurrencyPrices,
                                            std::string_view currencyType = {});

}  // namespace ShopPriceUtils
