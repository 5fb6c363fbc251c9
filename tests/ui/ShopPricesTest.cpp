// What the shop's rows say about prices: the discount tag, the packs' amount
// and the best buy of a store, on records as the stores make them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/shop/SameProduct.h"
#include "ui/shop/ShopDiscount.h"
#include "ui/shop/ShopPacks.h"

namespace {

// A gem price of 0 leaves the entry out altogether, which stands for a product without a gem
// price. The air-coin price is on each record, so a tag worked out from the wrong currency would
// show up.
ShopProduct Priced(unsigned catalogueGems, unsigned storeGems, bool iap = false) {
  ShopProduct product;
  product.Id = "item";
  product.IsIap = iap;
  if (catalogueGems > 0) product.CatalogItem.VirtualCurrencyPrices["GM"] = catalogueGems;
  if (storeGems > 0) product.StoreItem.VirtualCurrencyPrices["GM"] = storeGems;
  product.StoreItem.VirtualCurrencyPrices["AC"] = 500;
  return product;
}

TEST(ShopDiscount, TheTagShowsTheGemSavingAsTheNearestWholePercent) {
  struct Case {
    const char* name;
    ShopProduct product;
    // Empty when the row should carry no tag, which is not the same as a tag of 0%.
    std::optional<long> percent;
  };
  // The percent is the saving over the catalogue price: (15 - 10) / 15 is 33.3 and gives 33, (15 -
  // 5) / 15 is 66.7 and gives 67. The two halves tell the rounding rule apart: rounding halves up
  // would turn 12.5 into 13, and cutting off would turn 13.5 into 13.
  const std::vector<Case> cases = {
      {"100 in the catalogue, 80 in the store", Priced(100, 80), 20},
      {"equal prices", Priced(100, 100), std::nullopt},
      {"dearer in the store", Priced(100, 120), std::nullopt},
      {"a third off rounds down", Priced(15, 10), 33},
      {"two thirds off rounds up", Priced(15, 5), 67},
      {"a half goes to the even neighbour below", Priced(8, 7), 12},      // 12.5
      {"a half goes to the even neighbour above", Priced(200, 173), 14},  // 13.5
      {"no gem price in the catalogue", Priced(0, 80), std::nullopt},
      {"a real-money product", Priced(100, 80, true), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopDiscount::Percent(c.product), c.percent) << c.name;
  }
}

// A product whose bundle holds one currency and no items. The price is a plain number that means
// something only together with its currency.
ShopProduct Pack(const std::string& id, const std::string& currency, unsigned amount, int price,
                 const std::string& priceCurrency) {
  ShopProduct product;
  product.Id = id;
  product.Price = price;
  product.CurrencyType = priceCurrency;
  product.CatalogItem.Bundle = CatalogItemContainer{{}, {{currency, amount}}};
  return product;
}

TEST(ShopPacks, TheBestBuyGivesMostPerPriceAmongComparablePacks) {
  // The booster has no bundle, so there is no amount to set against its price. It must not count
  // as a second pack that makes a lone pack the best buy.
  ShopProduct booster;
  booster.Id = "0";
  booster.Price = 400;
  booster.CurrencyType = "AC";
  struct Case {
    const char* name;
    std::vector<ShopProduct> products;
    std::set<std::string> best;
  };
  // Amount over price decides: 1600 / 1999 is about 0.80 against 0.60 and 0.50, and 3200 / 20 is
  // 160 against 150, so the small pack wins there. Packs compare only when both the currency given
  // and the currency paid agree: energy gives 5 / 25 against 1 / 8, while the coin pack stands
  // alone in its group and gets nothing.
  const std::vector<Case> cases = {
      {"the largest gem pack",
       {Pack("small", "GM", 100, 199, "RR"), Pack("medium", "GM", 300, 499, "RR"),
        Pack("huge", "GM", 1600, 1999, "RR")},
       {"huge"}},
      {"a cheap pack that gives more",
       {Pack("small", "AC", 3200, 20, "GM"), Pack("large", "AC", 18000, 120, "GM")},
       {"small"}},
      {"one pack alone is no best buy", {Pack("only", "GM", 100, 199, "RR"), booster}, {}},
      {"energy for gems apart from coins for gems",
       {Pack("play", "EN", 1, 8, "GM"), Pack("energy", "EN", 5, 25, "GM"), Pack("coins", "AC", 2500, 20, "GM"),
        booster},
       {"energy"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopPacks::BestValue(c.products), c.best) << c.name;
  }
  EXPECT_FALSE(ShopPacks::PackContents(booster).has_value());
  EXPECT_EQ(ShopPacks::PackContents(Pack("p", "GM", 300, 499, "RR"))->amount, 300u);
}

TEST(SameProduct, EveryFieldCounts) {
  const ShopProduct product = Pack("gems", "GM", 100, 199, "RR");
  EXPECT_TRUE(SameProduct(product, product));
  // Each copy differs from the product in one value, so a comparison that skips the price, the
  // bundle or the store's listing fails here.
  ShopProduct cheaper = product;
  cheaper.Price = 99;
  ShopProduct otherBundle = product;
  otherBundle.CatalogItem.Bundle->VirtualCurrencyContents["GM"] = 101;
  ShopProduct otherListing = product;
  otherListing.StoreItem.VirtualCurrencyPrices["RR"] = 1;
  for (const ShopProduct* other : {&cheaper, &otherBundle, &otherListing}) EXPECT_FALSE(SameProduct(product, *other));
}

}  // namespace
