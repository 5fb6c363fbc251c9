// BackendContent: what the backend serves to every player, read from the
// seed files of a directory (content/Backend): the catalogue, title data,
// stores, coupons and the economy settings for new players.
//
// Files: catalog.json, title_data.json, stores.json, coupons.json,
// economy.json (their shapes are described in content/Backend/README.md).
// Loading checks that every reference names a catalogue item, every amount
// fits and every title-data value the game reads has its shape, and fails
// with a message naming the file and field (for title data, the key).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/TerminalDrop.h"
#include "signals/values/CatalogItem.h"
#include "signals/values/StoreItem.h"

class BackendContentError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Coupon {
  std::string Code;
  CatalogItemContainer Grants;
};

struct BackendEconomy {
  std::map<std::string, int> StartingBalances;  // per currency code, for new players; also the virtual currencies
  std::vector<std::string> StartingItems;       // catalogue ids granted to new players
  int EnergyAdsDailyAllowance = 5;              // "EA" is topped up to this once per UTC day
  // Currencies the game may add by itself, with the most one call may add.
  // Premium currency is only ever granted by purchases, containers and coupons.
  std::map<std::string, int> ClientAddLimits;
  std::vector<std::string> Statistics;  // names the game may update
  int StatisticMaximum = 100000;
};

class BackendContent final {
 public:
  static BackendContent LoadFromDirectory(const std::filesystem::path& directory);

  const std::string& CatalogVersion() const { return catalogVersion_; }
  const std::vector<CatalogItem>& Catalog() const { return catalog_; }
  const CatalogItem* FindItem(const std::string& itemId) const;
  const std::map<std::string, std::string>& TitleData() const { return titleData_; }
  // The title data's "terminal_drop_items"; empty when the key is missing or
  // its value (set in code) is not a list of drops.
  static constexpr const char* TerminalDropItemsKey = "terminal_drop_items";
  std::vector<TerminalDropEntry> TerminalDrops() const;
  // Advert rewards one player may claim per UTC day: the title data's value,
  // else the economy's daily advert allowance.
  static constexpr const char* AdvertRewardsDailyLimitKey = "advert_rewards_daily_limit";
  int AdvertRewardsDailyLimit() const;
  const std::vector<StoreItem>* FindStore(const std::string& storeId) const;
  const Coupon* FindCoupon(const std::string& code) const;
  const BackendEconomy& Economy() const { return economy_; }

  // For tests and tools that build content in code.
  void AddItem(CatalogItem item);
  void SetStore(const std::string& storeId, std::vector<StoreItem> items) { stores_[storeId] = std::move(items); }
  void AddCoupon(Coupon coupon) { coupons_[coupon.Code] = std::move(coupon); }
  void SetTitleData(const std::string& key, std::string value) { titleData_[key] = std::move(value); }
  BackendEconomy& MutableEconomy() { return economy_; }

 private:
  std::string catalogVersion_ = "live";
  std::vector<CatalogItem> catalog_;
  std::map<std::string, size_t> index_;
  std::map<std::string, std::string> titleData_;
  std::map<std::string, std::vector<StoreItem>> stores_;
  std::map<std::string, Coupon> coupons_;
  BackendEconomy economy_;
};
