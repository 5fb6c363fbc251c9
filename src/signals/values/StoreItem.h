// StoreItem: one listing of a backend store; its prices may differ from the
// catalogue's base prices.
#pragma once

#include <map>
#include <string>

struct StoreItem {
  std::string ItemId;
  std::map<std::string, unsigned> VirtualCurrencyPrices;
};
