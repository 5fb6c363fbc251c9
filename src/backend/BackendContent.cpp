/*
 * Loads the backend's authored data from five JSON files in one directory and gives up on the
 * first bad value, throwing BackendContentError with the file and field named. The readers turn
 * JSON into structs, and LoadFromDirectory ties them together: the catalogue comes first, because
 * the other files' item references are checked against it through FindItem. Items, stores and
 * coupons are then looked up by id or code, with null for an unknown one. Title data stays as text
 * and is parsed again when TerminalDrops or AdvertRewardsDailyLimit is called.
 */
#include "backend/BackendContent.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Parser errors are rethrown as BackendContentError, so a missing and a malformed file reach the
// caller as the same exception type.
json ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw BackendContentError(path.filename().string() + ": cannot be read");
  try {
    return json::parse(in);
  } catch (const json::parse_error& error) {
    throw BackendContentError(path.filename().string() + ": not valid JSON (" + error.what() + ")");
  }
}

// Builds messages such as "catalog.json: items[3].itemId must be a non-empty string", so `reason`
// has to read on from the field name. Being noreturn, it lets callers use a value right after its
// check.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& reason) {
  throw BackendContentError(file + ": " + field + " " + reason);
}

// On JSON that is not an object find yields end(), so a bare number in place of the object ends in
// the same error as a missing key.
std::string RequireString(const json& object, const char* key, const std::string& file, const std::string& field) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
    Fail(file, field + "." + key, "must be a non-empty string");
  }
  return it->get<std::string>();
}

// A missing key gives an empty string, but a key that is present with null or a number is an
// error.
std::string OptionalString(const json& object, const char* key, const std::string& file, const std::string& field) {
  auto it = object.find(key);
  if (it == object.end()) return "";
  if (!it->is_string()) Fail(file, field + "." + key, "must be a string");
  return it->get<std::string>();
}

// The upper bound is the largest int although the result is unsigned, so the casts to int in
// LoadFromDirectory keep the value. An integer too big for int64 turns negative in the conversion
// and is refused as below zero: 18446744073709551615 becomes -1. A number written 5.0 is a float
// to the parser and fails too.
unsigned ReadAmount(const json& value, const std::string& file, const std::string& field) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    Fail(file, field, "must be a whole number from 0 to 2147483647");
  }
  return value.get<unsigned>();
}

// A missing key gives an empty map, so prices, balances and limits can be left out.
std::map<std::string, unsigned> ReadAmounts(const json& object, const char* key, const std::string& file,
                                            const std::string& field) {
  std::map<std::string, unsigned> amounts;
  auto it = object.find(key);
  if (it == object.end()) return amounts;
  if (!it->is_object()) Fail(file, field + "." + key, "must be an object of currency code to amount");
  for (auto& [code, amount] : it->items()) {
    if (code.size() != 2) Fail(file, field + "." + key + "." + code, "is not a two-letter currency code");
    amounts[code] = ReadAmount(amount, file, field + "." + key + "." + code);
  }
  return amounts;
}

// Shared by containers, bundles and coupon grants. Both keys may be missing, which leaves the
// contents empty. Item ids are taken as written, repeated ones included; whether they exist is for
// CheckReferences, since an id may belong to an item further down the file.
CatalogItemContainer ReadContents(const json& object, const std::string& file, const std::string& field) {
  if (!object.is_object()) Fail(file, field, "must be an object");
  CatalogItemContainer contents;
  if (auto it = object.find("items"); it != object.end()) {
    if (!it->is_array()) Fail(file, field + ".items", "must be an array of item ids");
    for (size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_string()) Fail(file, field + ".items[" + std::to_string(i) + "]", "must be an item id");
      contents.ItemContents.push_back((*it)[i].get<std::string>());
    }
  }
  contents.VirtualCurrencyContents = ReadAmounts(object, "currencies", file, field);
  return contents;
}

// Only itemId must always be there. Other keys may be absent, except that a stackable item needs a
// usageCount, but one that is present must have the right type.
CatalogItem ReadItem(const json& object, const std::string& file, const std::string& field) {
  if (!object.is_object()) Fail(file, field, "must be an object");
  CatalogItem item;
  item.ItemId = RequireString(object, "itemId", file, field);
  item.DisplayName = OptionalString(object, "displayName", file, field);
  item.Description = OptionalString(object, "description", file, field);
  if (auto it = object.find("tags"); it != object.end()) {
    if (!it->is_array()) Fail(file, field + ".tags", "must be an array of strings");
    for (auto& tag : *it) {
      if (!tag.is_string()) Fail(file, field + ".tags", "must be an array of strings");
      item.Tags.push_back(tag.get<std::string>());
    }
  }
  if (auto it = object.find("customData"); it != object.end()) {
    if (!it->is_object()) Fail(file, field + ".customData", "must be an object");
    item.CustomData = it->dump();
  }
  item.VirtualCurrencyPrices = ReadAmounts(object, "prices", file, field);
  if (auto it = object.find("container"); it != object.end()) {
    item.Container = ReadContents(*it, file, field + ".container");
  }
  if (auto it = object.find("bundle"); it != object.end()) {
    item.Bundle = ReadContents(*it, file, field + ".bundle");
  }
  if (auto it = object.find("bundleOnly"); it != object.end()) {
    if (!it->is_boolean()) Fail(file, field + ".bundleOnly", "must be true or false");
    item.GrantsOnlyBundle = it->get<bool>();
    // The bundle is read before this flag because the check depends on it; an empty bundle object
    // is enough.
    if (item.GrantsOnlyBundle && !item.Bundle) Fail(file, field + ".bundleOnly", "needs a bundle");
  }
  if (auto it = object.find("usageCount"); it != object.end()) {
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 1000000) {
      Fail(file, field + ".usageCount", "must be a whole number from 1 to 1000000");
    }
    item.UsageCount = it->get<int>();
  }
  if (auto it = object.find("stackable"); it != object.end()) {
    if (!it->is_boolean()) Fail(file, field + ".stackable", "must be true or false");
    item.IsStackable = it->get<bool>();
  }
  // Checked after both keys are read, so their order in the file makes no difference.
  if (item.IsStackable && !item.UsageCount) Fail(file, field + ".usageCount", "is needed for a stackable item");
  return item;
}

// [title data] The values the game reads, checked here so that a wrongly
// typed value stops the backend with its key named instead of failing inside
// a game callback. Keys the game does not read are served as they are.

constexpr const char* TitleDataFile = "title_data.json";

// Accepts a JSON integer or a string holding nothing but one. from_chars stops at the first
// character outside the number, so comparing `end` with the end of the text turns away "20h"; a
// leading space or plus sign and an overflowing number come back as errors. Both bounds are
// inclusive.
std::int64_t WholeNumber(const json& value, const std::string& field, std::int64_t minimum, std::int64_t maximum) {
  std::int64_t number = 0;
  bool whole = false;
  if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
    whole = true;
  } else if (value.is_string()) {
    // Numbers the game parses from text are authored as text ("20").
    const std::string text = value.get<std::string>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
  }
  if (!whole || number < minimum || number > maximum) {
    Fail(TitleDataFile, field,
         "must be a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
  }
  return number;
}

// Returns a reference into `value`, good only while that value lives. The entries are left for the
// caller to check.
const json& WrappedArray(const json& value, const std::string& key) {
  if (!value.is_object() || !value.contains("array") || !value["array"].is_array() || value["array"].empty()) {
    Fail(TitleDataFile, key, "must be an object {\"array\": [...]} with at least one entry");
  }
  return value["array"];
}

// The catalogue must already be in `content`, because the drop items and the voucher item are
// looked up in it.
void CheckTitleValue(const BackendContent& content, const std::string& key, const json& value) {
  if (key == "energy_recharge_interval") {
    WholeNumber(value, key, 1, 24 * 60);
  } else if (key == BackendContent::AdvertRewardsDailyLimitKey) {
    WholeNumber(value, key, 0, 1000);
  } else if (key == "coffee_shop_rewards" || key == "terminal_timer_wait_hours") {
    const json& array = WrappedArray(value, key);
    for (size_t i = 0; i < array.size(); ++i) {
      const std::string field = key + ".array[" + std::to_string(i) + "]";
      // WholeNumber would also take text such as "20"; this keeps the entries to real JSON
      // numbers.
      if (!array[i].is_number_integer()) Fail(TitleDataFile, field, "must be a number");
      WholeNumber(array[i], field, key == "coffee_shop_rewards" ? 0 : 1, std::numeric_limits<int>::max());
    }
  } else if (key == BackendContent::TerminalDropItemsKey) {
    // Weights are cumulative out of 10000: the drop is the first entry whose
    // weight reaches the roll (0 to 9999).
    const json& array = WrappedArray(value, key);
    std::int64_t previous = 0;
    for (size_t i = 0; i < array.size(); ++i) {
      const std::string field = key + ".array[" + std::to_string(i) + "]";
      if (!array[i].is_object()) Fail(TitleDataFile, field, "must be an object with \"id\" and \"weight\"");
      // A missing key becomes null, which fails the string test below, so absent and mistyped ids
      // share one error.
      const json& id = array[i].contains("id") ? array[i]["id"] : json();
      if (!id.is_string() || !content.FindItem(id.get<std::string>()))
        Fail(TitleDataFile, field + ".id", "must name a catalogue item");
      const json& weight = array[i].contains("weight") ? array[i]["weight"] : json();
      if (!weight.is_number_integer()) Fail(TitleDataFile, field + ".weight", "must be a number");
      // The minimum of previous + 1 makes the weights rise strictly: 7000, 9000, 10000 pass, while
      // 7000, 7000 fails because the second must be at least 7001. An entry after 10000 would need
      // 10001 and break the maximum, so 10000 can only come last.
      const std::int64_t cumulative = WholeNumber(weight, field + ".weight", previous + 1, 10000);
      previous = cumulative;
    }
    // Without this, weights ending at 9000 would leave the highest rolls with no entry to match.
    if (previous != 10000) Fail(TitleDataFile, key, "must end with the weight 10000");
  } else if (key == "voucher_code") {
    if (!value.is_object()) Fail(TitleDataFile, key, "must be an object with \"item\" and \"code\"");
    const json& item = value.contains("item") ? value["item"] : json();
    if (!item.is_string() || !content.FindItem(item.get<std::string>()))
      Fail(TitleDataFile, key + ".item", "must name a catalogue item");
    const json& code = value.contains("code") ? value["code"] : json();
    if (!code.is_string() || code.get<std::string>().empty())
      Fail(TitleDataFile, key + ".code", "must be a non-empty string");
  }
}

void CheckReferences(const BackendContent& content, const CatalogItemContainer& contents, const std::string& file,
                     const std::string& field) {
  for (size_t i = 0; i < contents.ItemContents.size(); ++i) {
    if (!content.FindItem(contents.ItemContents[i])) {
      Fail(file, field + ".items[" + std::to_string(i) + "]",
           "names \"" + contents.ItemContents[i] + "\", which is not in the catalogue");
    }
  }
}

}  // namespace

// index_ maps an id to its position in catalog_, so the size is taken before the push: the first
// item gets 0. Code that adds to or reorders catalog_ has to keep index_ in step.
void BackendContent::AddItem(CatalogItem item) {
  if (index_.contains(item.ItemId))
    throw BackendContentError("catalog.json: item id \"" + item.ItemId + "\" is listed twice");
  index_[item.ItemId] = catalog_.size();
  catalog_.push_back(std::move(item));
}

// The pointer leads into the catalog_ vector, so a later AddItem may move the items and leave it
// dangling.
const CatalogItem* BackendContent::FindItem(const std::string& itemId) const {
  auto it = index_.find(itemId);
  return it == index_.end() ? nullptr : &catalog_[it->second];
}

const std::vector<StoreItem>* BackendContent::FindStore(const std::string& storeId) const {
  auto it = stores_.find(storeId);
  return it == stores_.end() ? nullptr : &it->second;
}

// The result is all or nothing: one malformed entry gives an empty list. As the weights are
// cumulative, skipping an entry would hand its share to the next: with 7000, 9000, 10000, losing
// the second would raise the third's share from 1000 to 3000.
std::vector<TerminalDropEntry> BackendContent::TerminalDrops() const {
  auto it = titleData_.find(TerminalDropItemsKey);
  if (it == titleData_.end()) return {};
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // ends in the empty list.
  const json drops = json::parse(it->second, nullptr, false);
  if (!drops.is_object() || !drops.contains("array") || !drops["array"].is_array()) return {};
  std::vector<TerminalDropEntry> entries;
  for (const json& drop : drops["array"]) {
    if (!drop.is_object() || !drop.contains("id") || !drop["id"].is_string() || !drop.contains("weight") ||
        !drop["weight"].is_number_integer()) {
      return {};
    }
    entries.push_back(TerminalDropEntry{drop["id"].get<std::string>(), drop["weight"].get<int>()});
  }
  return entries;
}

// The title data value wins over the economy setting, which applies only when the key is absent.
// The whole text must be a number that fits an int: "5" gives 5, while "5x" and "-1" give 0.
int BackendContent::AdvertRewardsDailyLimit() const {
  auto it = titleData_.find(AdvertRewardsDailyLimitKey);
  if (it == titleData_.end()) return economy_.EnergyAdsDailyAllowance;
  int limit = 0;
  const std::string& text = it->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  // Loading checked the file; a value set in code that is not a number allows nothing.
  return error == std::errc() && end == text.data() + text.size() && limit >= 0 ? limit : 0;
}

const Coupon* BackendContent::FindCoupon(const std::string& code) const {
  auto it = coupons_.find(code);
  return it == coupons_.end() ? nullptr : &it->second;
}

// Fills a local object and returns it at the end, so a throw on the way never hands out
// half-loaded content. Reading the catalogue after another file would make that file's item
// references fail.
BackendContent BackendContent::LoadFromDirectory(const std::filesystem::path& directory) {
  BackendContent content;

  const json catalog = ReadJsonFile(directory / "catalog.json");
  content.catalogVersion_ = RequireString(catalog, "catalogVersion", "catalog.json", "catalogue");
  if (!catalog.contains("items") || !catalog["items"].is_array()) Fail("catalog.json", "items", "must be an array");
  for (size_t i = 0; i < catalog["items"].size(); ++i) {
    content.AddItem(ReadItem(catalog["items"][i], "catalog.json", "items[" + std::to_string(i) + "]"));
  }
  // A second pass, since a container or bundle may name an item listed later: item 0 can hold item
  // 5, which is still unknown while item 0 is being read.
  for (size_t i = 0; i < content.catalog_.size(); ++i) {
    const auto& item = content.catalog_[i];
    const std::string field = "items[" + std::to_string(i) + "]";
    if (item.Container) CheckReferences(content, *item.Container, "catalog.json", field + ".container");
    if (item.Bundle) CheckReferences(content, *item.Bundle, "catalog.json", field + ".bundle");
  }

  const json titleData = ReadJsonFile(directory / "title_data.json");
  if (!titleData.is_object()) Fail("title_data.json", "top level", "must be an object");
  // A string is stored without its quotes and a number is dumped, so 20 and "20" both end up as
  // the text 20.
  for (auto& [key, value] : titleData.items()) {
    CheckTitleValue(content, key, value);
    // Values are strings to the game; structured values are authored as JSON and served compact.
    content.titleData_[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }

  const json stores = ReadJsonFile(directory / "stores.json");
  if (!stores.contains("stores") || !stores["stores"].is_array()) Fail("stores.json", "stores", "must be an array");
  for (size_t s = 0; s < stores["stores"].size(); ++s) {
    const json& store = stores["stores"][s];
    const std::string field = "stores[" + std::to_string(s) + "]";
    const std::string storeId = RequireString(store, "storeId", "stores.json", field);
    if (!store.contains("items") || !store["items"].is_array())
      Fail("stores.json", field + ".items", "must be an array");
    std::vector<StoreItem> items;
    for (size_t i = 0; i < store["items"].size(); ++i) {
      const std::string itemField = field + ".items[" + std::to_string(i) + "]";
      StoreItem item;
      item.ItemId = RequireString(store["items"][i], "itemId", "stores.json", itemField);
      if (!content.FindItem(item.ItemId))
        Fail("stores.json", itemField, "names \"" + item.ItemId + "\", which is not in the catalogue");
      // Prices left out here give an empty map; the catalogue's prices are not copied in.
      item.VirtualCurrencyPrices = ReadAmounts(store["items"][i], "prices", "stores.json", itemField);
      items.push_back(std::move(item));
    }
    content.stores_[storeId] = std::move(items);
  }

  const json coupons = ReadJsonFile(directory / "coupons.json");
  if (!coupons.contains("coupons") || !coupons["coupons"].is_array())
    Fail("coupons.json", "coupons", "must be an array");
  for (size_t c = 0; c < coupons["coupons"].size(); ++c) {
    const std::string field = "coupons[" + std::to_string(c) + "]";
    Coupon coupon;
    coupon.Code = RequireString(coupons["coupons"][c], "code", "coupons.json", field);
    // The grants sit beside the code in the same object, and ReadContents passes over the code
    // key. A coupon with neither items nor currencies loads with empty grants.
    coupon.Grants = ReadContents(coupons["coupons"][c], "coupons.json", field);
    CheckReferences(content, coupon.Grants, "coupons.json", field);
    content.coupons_[coupon.Code] = std::move(coupon);
  }

  const json economy = ReadJsonFile(directory / "economy.json");
  for (auto& [code, amount] : ReadAmounts(economy, "startingBalances", "economy.json", "economy")) {
    content.economy_.StartingBalances[code] = static_cast<int>(amount);
  }
  // An absent key here, as with the settings below, leaves what economy_ already holds.
  if (auto it = economy.find("startingItems"); it != economy.end()) {
    if (!it->is_array()) Fail("economy.json", "startingItems", "must be an array of item ids");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string field = "startingItems[" + std::to_string(i) + "]";
      if (!(*it)[i].is_string() || !content.FindItem((*it)[i].get<std::string>())) {
        Fail("economy.json", field, "must name a catalogue item");
      }
      content.economy_.StartingItems.push_back((*it)[i].get<std::string>());
    }
  }
  // AdvertRewardsDailyLimit falls back on this value when title data sets no limit.
  if (auto it = economy.find("energyAdsDailyAllowance"); it != economy.end()) {
    content.economy_.EnergyAdsDailyAllowance =
        static_cast<int>(ReadAmount(*it, "economy.json", "energyAdsDailyAllowance"));
  }
  for (auto& [code, amount] : ReadAmounts(economy, "clientAddLimits", "economy.json", "economy")) {
    content.economy_.ClientAddLimits[code] = static_cast<int>(amount);
  }
  if (auto it = economy.find("statistics"); it != economy.end()) {
    if (!it->is_array()) Fail("economy.json", "statistics", "must be an array of names");
    for (auto& name : *it) {
      if (!name.is_string()) Fail("economy.json", "statistics", "must be an array of names");
      content.economy_.Statistics.push_back(name.get<std::string>());
    }
  }
  if (auto it = economy.find("statisticMaximum"); it != economy.end()) {
    content.economy_.StatisticMaximum = static_cast<int>(ReadAmount(*it, "economy.json", "statisticMaximum"));
  }
  return content;
}
