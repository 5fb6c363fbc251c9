/*
 * Runs ShopPriceUtils::GetVirtualPrice over a table of price maps, with and without an asked
 * currency, and checks the amount and the currency code it returns.
 */
#include <gtest/gtest.h>

#include "shop/ShopPriceUtils.h"

namespace {

TEST(ShopPriceUtilsTest, TheVirtualPriceIsTheAskedCurrencyOrTheFirstOfAirCoinsGemsRealMoney) {
  struct Case {
    const char* name;
    std::map<std::string, unsigned> prices;
    std::string asked;
    int amount;
    std::string code;
  };
  // An asked currency has no fallback: with only AC 400 listed, asking for GM gives 0 and
  // "unknown" rather than the air coin price. EN is found when asked for, but not picked by
  // default.
  const std::vector<Case> cases = {
      {"gems only", {{"GM", 20}}, "", 20, "GM"},
      {"air coins before gems", {{"GM", 4}, {"AC", 400}}, "", 400, "AC"},
      {"gems before real money", {{"RR", 199}, {"GM", 9}}, "", 9, "GM"},
      {"real money only", {{"RR", 199}}, "", 199, "RR"},
      {"no price", {}, "", 0, "unknown"},
      {"only other currencies", {{"EN", 1}}, "", 0, "unknown"},
      {"asked and there", {{"AC", 400}, {"GM", 4}}, "GM", 4, "GM"},
      {"asked and missing", {{"AC", 400}}, "GM", 0, "unknown"},
      {"asked beyond the three", {{"EN", 3}}, "EN", 3, "EN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [amount, code] = ShopPriceUtils::GetVirtualPrice(c.prices, c.asked);
    EXPECT_EQ(amount, c.amount);
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
