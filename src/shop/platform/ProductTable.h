// ProductTable: the products the simulated platform store sells and their
// price texts in the player's currency, read from content/Shop/products.json:
//
//   {"currencyCode": "USD",
//    "products": [{"id": "gems_small", "localizedPrice": "$1.99"},
//                 {"id": "gems_huge", "localizedPrice": "$19.99", "available": false}]}
//
// `available` defaults to true. A table that cannot be read, or is wrong
// anywhere (a missing or mistyped field, an id given twice), is refused as a
// whole: it reads as empty and Error() names the file and the field, so the
// store sells nothing rather than something half described.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace GenericSystems::Shop {

struct ProductTableEntry {
  std::string id;
  std::string localizedPrice;
  bool available = true;
};

class ProductTable final {
 public:
  ProductTable() = default;
  // Never throws; a refused table is logged as an error.
  static ProductTable Load(const std::filesystem::path& file);
  // `origin` names the text in the error ("content/Shop/products.json").
  static ProductTable Parse(std::string_view text, const std::string& origin);

  const std::string& CurrencyCode() const { return currencyCode_; }
  const std::vector<ProductTableEntry>& Entries() const { return entries_; }
  const ProductTableEntry* Find(const std::string& id) const;
  // Empty when the table was read; else why it was refused.
  const std::string& Error() const { return error_; }

 private:
  std::string currencyCode_;
  std::vector<ProductTableEntry> entries_;
  std::string error_;
};

}  // namespace GenericSystems::Shop
