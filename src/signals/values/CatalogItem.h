// CatalogItem: the backend's catalogue item record.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What opening a container grants (and, for a bundle, what buying it grants
// at once).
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
  // Granted with the item itself when it is bought (gem packs, pay to play).
  std::optional<CatalogItemContainer> Bundle;
  // Buying it grants only the bundle (currency packs, pay to play): no instance of the item stays.
  bool GrantsOnlyBundle = false;
  // Uses one grant adds; none for items without a count.
  std::optional<int> UsageCount;
  // A stackable item is held as one instance whose remaining uses count the units.
  bool IsStackable = false;
};
