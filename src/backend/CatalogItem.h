// CatalogItem: the backend's catalogue item record.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct CatalogItemContainer {
  std::vector<std::string> ItemContents;
  std::map<std::string, unsigned> VirtualCurrencyContents;
};

struct CatalogItem {
  std::string ItemId;
  std::string DisplayName;  // localisation term key
  std::string Description;  // localisation term key
  std::vector<std::string> Tags;
  std::optional<std::string> CustomData;  // JSON text of ItemCustomData
  std::map<std::string, unsigned> VirtualCurrencyPrices;
  std::optional<CatalogItemContainer> Container;
};
