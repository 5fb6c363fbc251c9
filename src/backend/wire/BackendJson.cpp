/*
 * Converts backend records to JSON and back. Each record has one Fields overload that hands its
 * members, with their wire names, to a visitor: Writer stores them into a JSON object, Reader
 * looks them up and fills them in. Write and Read recurse through optionals, vectors, string-keyed
 * maps and nested records until they reach plain values, and Read carries a path along so that a
 * refusal can name the field. A received text goes through Parse first and then Decode; Encode is
 * the way out. Nothing is kept between calls.
 */
#include "backend/wire/BackendJson.h"

#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <vector>

using nlohmann::json;

namespace {

// [field lists] One per record: the visitor sees each field with its wire name.

template <class V>
void Fields(V& v, LoginWithCustomIdRequest& r) {
  // The string is the wire name and may differ from the member, so changing it changes the format
  // for both directions. Reader stops at the first field it refuses, so the order here decides
  // which of several errors is reported; it does not set the key order of the JSON, as
  // nlohmann::json sorts keys itself.
  v("CustomId", r.CustomId);
  v("CreateAccount", r.CreateAccount);
}
template <class V>
void Fields(V& v, LoginResult& r) {
  v("SessionTicket", r.SessionTicket);
  v("PlayerId", r.PlayerId);
  v("NewlyCreated", r.NewlyCreated);
}
template <class V>
void Fields(V& v, CatalogItemContainer& r) {
  v("ItemContents", r.ItemContents);
  v("VirtualCurrencyContents", r.VirtualCurrencyContents);
}
template <class V>
void Fields(V& v, CatalogItem& r) {
  v("ItemId", r.ItemId);
  v("DisplayName", r.DisplayName);
  v("Description", r.Description);
  v("Tags", r.Tags);
  v("CustomData", r.CustomData);
  v("VirtualCurrencyPrices", r.VirtualCurrencyPrices);
  v("Container", r.Container);
  v("Bundle", r.Bundle);
  v("GrantsOnlyBundle", r.GrantsOnlyBundle);
  v("UsageCount", r.UsageCount);
  v("IsStackable", r.IsStackable);
}
template <class V>
void Fields(V& v, ItemInstance& r) {
  v("ItemId", r.ItemId);
  v("ItemInstanceId", r.ItemInstanceId);
  v("RemainingUses", r.RemainingUses);
}
template <class V>
void Fields(V& v, StoreItem& r) {
  v("ItemId", r.ItemId);
  v("VirtualCurrencyPrices", r.VirtualCurrencyPrices);
}
template <class V>
void Fields(V& v, LeaderboardEntry& r) {
  v("Position", r.Position);
  v("DisplayName", r.DisplayName);
  v("PlayerId", r.PlayerId);
  v("StatValue", r.StatValue);
  v("AvatarUrl", r.AvatarUrl);
}
template <class V>
void Fields(V& v, GetCatalogItemsRequest& r) {
  v("CatalogVersion", r.CatalogVersion);
}
template <class V>
void Fields(V& v, GetCatalogItemsResult& r) {
  v("Catalog", r.Catalog);
}
template <class V>
void Fields(V& v, GetTitleDataRequest& r) {
  v("Keys", r.Keys);
}
template <class V>
void Fields(V& v, GetTitleDataResult& r) {
  v("Data", r.Data);
}
template <class V>
void Fields(V& v, GetPlayerProfileRequest& r) {
  v("ShowDisplayName", r.ShowDisplayName);
  v("ShowAvatarUrl", r.ShowAvatarUrl);
}
template <class V>
void Fields(V& v, PlayerProfile& r) {
  v("PlayerId", r.PlayerId);
  v("DisplayName", r.DisplayName);
  v("AvatarUrl", r.AvatarUrl);
}
template <class V>
void Fields(V& v, GetPlayerProfileResult& r) {
  v("Profile", r.Profile);
}
template <class V>
void Fields(V& v, GetUserDataRequest& r) {
  v("Keys", r.Keys);
}
template <class V>
void Fields(V& v, UserDataRecord& r) {
  v("Value", r.Value);
  v("LastUpdated", r.LastUpdated);
}
template <class V>
void Fields(V& v, GetUserDataResult& r) {
  v("Data", r.Data);
}
template <class V>
void Fields(V& v, UpdateUserDataRequest& r) {
  v("Data", r.Data);
}
// A record without fields still needs its overload: HasFields would be false without it and Decode
// would not compile. It is written as {} and read from an object with whatever keys.
template <class V>
void Fields(V&, UpdateUserDataResult&) {}
template <class V>
void Fields(V& v, UpdateUserTitleDisplayNameRequest& r) {
  v("DisplayName", r.DisplayName);
}
template <class V>
void Fields(V& v, UpdateUserTitleDisplayNameResult& r) {
  v("DisplayName", r.DisplayName);
}
template <class V>
void Fields(V& v, UpdateAvatarUrlRequest& r) {
  v("ImageUrl", r.ImageUrl);
}
template <class V>
void Fields(V&, EmptyResult&) {}
template <class V>
void Fields(V& v, PurchaseItemRequest& r) {
  v("CatalogVersion", r.CatalogVersion);
  v("ItemId", r.ItemId);
  v("Price", r.Price);
  v("VirtualCurrency", r.VirtualCurrency);
  v("StoreId", r.StoreId);
  v("IdempotencyKey", r.IdempotencyKey);
}
template <class V>
void Fields(V& v, PurchaseItemResult& r) {
  v("Items", r.Items);
}
template <class V>
void Fields(V& v, UnlockContainerInstanceRequest& r) {
  v("ContainerItemInstanceId", r.ContainerItemInstanceId);
}
template <class V>
void Fields(V& v, UnlockContainerItemResult& r) {
  v("GrantedItems", r.GrantedItems);
  v("VirtualCurrency", r.VirtualCurrency);
}
template <class V>
void Fields(V& v, ConsumeItemRequest& r) {
  v("ItemInstanceId", r.ItemInstanceId);
  v("ConsumeCount", r.ConsumeCount);
}
template <class V>
void Fields(V& v, ConsumeItemResult& r) {
  v("ItemInstanceId", r.ItemInstanceId);
  v("RemainingUses", r.RemainingUses);
}
template <class V>
void Fields(V&, GetUserInventoryRequest&) {}
template <class V>
void Fields(V& v, GetUserInventoryResult& r) {
  v("Inventory", r.Inventory);
  v("VirtualCurrency", r.VirtualCurrency);
}
template <class V>
void Fields(V& v, ModifyUserVirtualCurrencyRequest& r) {
  v("VirtualCurrency", r.VirtualCurrency);
  v("Amount", r.Amount);
  v("IdempotencyKey", r.IdempotencyKey);
}
template <class V>
void Fields(V& v, ModifyUserVirtualCurrencyResult& r) {
  v("VirtualCurrency", r.VirtualCurrency);
  v("Balance", r.Balance);
  v("BalanceChange", r.BalanceChange);
}
template <class V>
void Fields(V& v, ClaimAdvertEnergyRequest& r) {
  v("IdempotencyKey", r.IdempotencyKey);
}
template <class V>
void Fields(V& v, ClaimAdvertEnergyResult& r) {
  v("Energy", r.Energy);
  v("EnergyAds", r.EnergyAds);
  v("RewardsToday", r.RewardsToday);
  v("DailyLimit", r.DailyLimit);
}
template <class V>
void Fields(V& v, ClaimTerminalDropRequest& r) {
  v("Roll", r.Roll);
  v("IdempotencyKey", r.IdempotencyKey);
}
template <class V>
void Fields(V& v, ClaimCoffeeShopCoinsRequest& r) {
  v("Amount", r.Amount);
  v("IdempotencyKey", r.IdempotencyKey);
}
template <class V>
void Fields(V& v, ClaimTerminalDropResult& r) {
  v("ItemId", r.ItemId);
  v("Items", r.Items);
}
template <class V>
void Fields(V& v, LevelRunAction& r) {
  v("Kind", r.Kind);
  v("FromX", r.FromX);
  v("FromY", r.FromY);
  v("ToX", r.ToX);
  v("ToY", r.ToY);
  v("Door", r.Door);
  v("Booster", r.Booster);
  v("Tick", r.Tick);
}
template <class V>
void Fields(V& v, SubmitLevelResultRequest& r) {
  v("Level", r.Level);
  v("Actions", r.Actions);
}
template <class V>
void Fields(V& v, SubmitLevelResultResult& r) {
  v("Stars", r.Stars);
  v("StoredStars", r.StoredStars);
  v("UnpaidBoosters", r.UnpaidBoosters);
}
template <class V>
void Fields(V& v, RedeemCouponRequest& r) {
  v("CouponCode", r.CouponCode);
  v("CatalogVersion", r.CatalogVersion);
}
template <class V>
void Fields(V& v, RedeemCouponResult& r) {
  v("GrantedItems", r.GrantedItems);
}
template <class V>
void Fields(V& v, GetStoreItemsRequest& r) {
  v("StoreId", r.StoreId);
}
template <class V>
void Fields(V& v, GetStoreItemsResult& r) {
  v("Store", r.Store);
}
template <class V>
void Fields(V& v, StatisticUpdate& r) {
  v("StatisticName", r.StatisticName);
  v("Value", r.Value);
}
template <class V>
void Fields(V& v, UpdatePlayerStatisticsRequest& r) {
  v("Statistics", r.Statistics);
}
template <class V>
void Fields(V& v, GetLeaderboardAroundPlayerRequest& r) {
  v("StatisticName", r.StatisticName);
  v("MaxResultsCount", r.MaxResultsCount);
  v("ShowDisplayName", r.ShowDisplayName);
  v("ShowAvatarUrl", r.ShowAvatarUrl);
}
template <class V>
void Fields(V& v, GetLeaderboardAroundPlayerResult& r) {
  v("Leaderboard", r.Leaderboard);
}
template <class V>
void Fields(V& v, AddFriendRequest& r) {
  v("FriendTitleDisplayName", r.FriendTitleDisplayName);
}
template <class V>
void Fields(V& v, RemoveFriendRequest& r) {
  v("FriendPlayerId", r.FriendPlayerId);
}
template <class V>
void Fields(V& v, PlatformReceipt& r) {
  v("TransactionId", r.TransactionId);
  v("ProductId", r.ProductId);
  v("Signature", r.Signature);
}
template <class V>
void Fields(V& v, CreditPurchaseRequest& r) {
  v("ProductId", r.ProductId);
  v("Receipt", r.Receipt);
}
template <class V>
void Fields(V& v, CreditPurchaseResult& r) {
  v("Items", r.Items);
}

// [writing] ------------------------------------------------------------------

template <class T>
struct IsOptional : std::false_type {};
// Marks the fields that may be absent from the JSON. Writer and Reader test it with if constexpr,
// because *value and reset() compile only for an optional.
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// For an exact type match these plain overloads win over the record template below. A field type
// that is not covered, such as double, falls to that template and stops the build, since no Fields
// overload takes it.
json Write(const std::string& value) { return value; }
json Write(bool value) { return value; }
json Write(int value) { return value; }
json Write(unsigned value) { return value; }
json Write(std::int64_t value) { return value; }
// Declared ahead of Writer because argument-dependent lookup for a std::vector or std::map does
// not search this unnamed namespace.
template <class T>
json Write(const std::vector<T>& values);
template <class T>
json Write(const std::map<std::string, T>& values);
template <class T>
json Write(const T& record);

// Adds one field per call to the object it refers to. An empty optional adds no key at all, and
// Reader turns a missing key back into an empty optional, so the two agree.
struct Writer {
  json& object;
  template <class T>
  void operator()(const char* name, const T& value) {
    if constexpr (IsOptional<T>::value) {
      if (value) object[name] = Write(*value);
    } else {
      object[name] = Write(value);
    }
  }
};

template <class T>
json Write(const std::vector<T>& values) {
  // A default json is null, which ReadValue refuses for a vector; starting from array() makes an
  // empty vector come out as []. The object() in the map and record overloads does the same for
  // {}.
  json array = json::array();
  for (const auto& value : values) array.push_back(Write(value));
  return array;
}
template <class T>
json Write(const std::map<std::string, T>& values) {
  json object = json::object();
  for (const auto& [key, value] : values) object[key] = Write(value);
  return object;
}
template <class T>
json Write(const T& record) {
  json object = json::object();
  Writer writer{object};
  // Fields takes a non-const record because Reader fills it through the same list; Writer takes
  // each value by const reference, so the cast leads to no write.
  Fields(writer, const_cast<T&>(record));  // the writer only reads
  return object;
}

// [reading] ------------------------------------------------------------------

[[noreturn]] void Wrong(const std::string& path, const char* expected) {
  // Callers rely on this not returning: they go on to use the value with no else branch. With the
  // path Items[2].ItemId the message begins "Items[2].ItemId" must be.
  throw WireError("\"" + path + "\" must be " + expected);
}

// Declared here because Read and the container overloads of ReadValue call each other.
template <class T>
void Read(const json& value, const std::string& path, T& out);

// Stores a JSON integer in T only if it fits. For int, 1099511627776 (2^40) is above 2147483647
// and is refused; 1.5 and also 1.0 are held as floating point and end in the last branch.
template <std::integral T>
void ReadInteger(const json& value, const std::string& path, T& out, const char* expected) {
  // Must be tested first: is_number_integer() is true for unsigned numbers too, and reading a
  // value above the int64 maximum as signed would garble it. The parser stores non-negative
  // integers as unsigned.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Wrong(path, expected);
    out = static_cast<T>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    // The upper bound is compared as unsigned only when number is above zero; otherwise -1 would
    // become 18446744073709551615 and be refused for int. For unsigned the minimum is 0, so -1
    // fails the first test. A positive number gets here when the JSON was built from a signed
    // value in code, not parsed.
    if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (number > 0 && static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      Wrong(path, expected);
    out = static_cast<T>(number);
  } else {
    Wrong(path, expected);
  }
}

void ReadValue(const json& value, const std::string& path, std::string& out) {
  // The type is checked before get, which would throw nlohmann's own exception without the path
  // instead of a WireError.
  if (!value.is_string()) Wrong(path, "a string");
  out = value.get<std::string>();
}
void ReadValue(const json& value, const std::string& path, bool& out) {
  if (!value.is_boolean()) Wrong(path, "true or false");
  out = value.get<bool>();
}
void ReadValue(const json& value, const std::string& path, int& out) {
  ReadInteger(value, path, out, "a whole number from -2147483648 to 2147483647");
}
void ReadValue(const json& value, const std::string& path, unsigned& out) {
  ReadInteger(value, path, out, "a whole number from 0 to 4294967295");
}
// The range is that of the type itself: 9223372036854775807 is accepted, one more is refused by
// the unsigned branch of ReadInteger.
void ReadValue(const json& value, const std::string& path, std::int64_t& out) {
  ReadInteger(value, path, out, "a whole number");
}
template <class T>
void ReadValue(const json& value, const std::string& path, std::optional<T>& out) {
  // An explicit null means the same as a missing key. Other values must be valid for T, so a wrong
  // type is refused and not taken as empty.
  if (value.is_null()) {
    out.reset();
    return;
  }
  T inner{};
  Read(value, path, inner);
  out = std::move(inner);
}
template <class T>
void ReadValue(const json& value, const std::string& path, std::vector<T>& out) {
  if (!value.is_array()) Wrong(path, "an array");
  out.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    T element{};
    // The index goes into the path, so a bad third element of Tags is reported as Tags[2].
    Read(value[i], path + "[" + std::to_string(i) + "]", element);
    out.push_back(std::move(element));
  }
}
template <class T>
void ReadValue(const json& value, const std::string& path, std::map<std::string, T>& out) {
  if (!value.is_object()) Wrong(path, "an object");
  out.clear();
  // out[key] creates the entry and Read fills it in place. If an element is refused, the
  // half-filled map goes away with the record that Decode was building.
  for (const auto& [key, element] : value.items()) Read(element, path + "." + key, out[key]);
}

struct Reader {
  const json& object;
  std::string path;  // of the object, "" for the body itself
  template <class T>
  void operator()(const char* name, T& value) {
    // In the body itself the path is just the name; with path "Receipt" and name "ProductId" it
    // becomes "Receipt.ProductId".
    const std::string field = path.empty() ? name : path + "." + name;
    auto it = object.find(name);
    if (it == object.end()) {
      // Both branches leave the call, so the end iterator is not dereferenced below.
      if constexpr (IsOptional<T>::value) {
        value.reset();
        return;
      } else {
        throw WireError("\"" + field + "\" is missing");
      }
    }
    Read(*it, field, value);
  }
};

// Tells records from plain values and containers. Only the existence of a matching overload is
// checked; Reader stands in for the visitor because the overloads accept any visitor type.
template <class T>
concept HasFields = requires(Reader& reader, T& record) {
  Fields(reader, record);
};

template <class T>
void Read(const json& value, const std::string& path, T& out) {
  if constexpr (HasFields<T>) {
    if (!value.is_object()) {
      // The body has an empty path, which would make the message of Wrong start with an empty pair
      // of quotes.
      if (path.empty()) throw WireError("the body must be a JSON object");
      Wrong(path, "an object");
    }
    Reader reader{value, path};
    Fields(reader, out);
  } else {
    ReadValue(value, path, out);
  }
}

}  // namespace

namespace BackendJson {

// Scans the text once for depth and only then hands it to the parser. Both kinds of refusal, too
// deep and malformed, reach the caller as WireError.
json Parse(std::string_view text) {
  // Brackets are counted outside strings only; the parser checks the rest.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string, while in \\" the second
      // backslash is skipped and the quote does end it. A backslash at the very end moves i past
      // the size and ends the loop.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // Sixteen open brackets pass and the seventeenth is refused.
      if (++depth > MaxDepth) throw WireError("the body nests deeper than " + std::to_string(MaxDepth) + " levels");
    } else if (c == '}' || c == ']') {
      // Siblings do not add up: [[],[]] peaks at 2. A surplus closing bracket can take depth below
      // zero, and the parser then refuses the text.
      --depth;
    }
  }
  // With false as the last argument a syntax error gives a discarded value, not an exception.
  // Empty text ends up here as well.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw WireError("the body is not valid JSON");
  return parsed;
}

template <class T>
json Encode(const T& value) {
  return Write(value);
}

// Read throws on the first refused field, so a caller gets either a complete record or none.
template <class T>
T Decode(const json& json) {
  T value{};
  Read(json, "", value);
  return value;
}

// The pairs in double braces make an object. The operation is not sent, so DecodeError takes it
// from its caller; the two keys must stay the same in both functions.
json EncodeError(const BackendError& error) { return json{{"code", error.ErrorCode}, {"error", error.ErrorMessage}}; }

BackendError DecodeError(const json& body, const std::string& operation) {
  // The order matters: operator[] on a const json requires the key to exist, so contains comes
  // before each lookup, and is_object before both.
  if (!body.is_object() || !body.contains("code") || !body["code"].is_number_integer() || !body.contains("error") ||
      !body["error"].is_string()) {
    throw WireError("the error answer is not a backend error");
  }
  return BackendError::Make(static_cast<BackendErrorCode>(body["code"].get<int>()), body["error"].get<std::string>(),
                            operation);
}

// The header only declares Encode and Decode, so other source files can link only against the
// types instantiated here.
#define OFFBOARD_WIRE_TYPE(T)              \
  template json Encode<T>(const T& value); \
  template T Decode<T>(const json& json);

// A new request or result needs a Fields overload above and a line in this list. Records that
// occur only inside others, such as CatalogItem or PlatformReceipt, need no line, because Read and
// Write are instantiated for them on the way.
OFFBOARD_WIRE_TYPE(LoginWithCustomIdRequest)
OFFBOARD_WIRE_TYPE(LoginResult)
OFFBOARD_WIRE_TYPE(GetCatalogItemsRequest)
OFFBOARD_WIRE_TYPE(GetCatalogItemsResult)
OFFBOARD_WIRE_TYPE(GetTitleDataRequest)
OFFBOARD_WIRE_TYPE(GetTitleDataResult)
OFFBOARD_WIRE_TYPE(GetPlayerProfileRequest)
OFFBOARD_WIRE_TYPE(GetPlayerProfileResult)
OFFBOARD_WIRE_TYPE(GetUserDataRequest)
OFFBOARD_WIRE_TYPE(GetUserDataResult)
OFFBOARD_WIRE_TYPE(UpdateUserDataRequest)
OFFBOARD_WIRE_TYPE(UpdateUserDataResult)
OFFBOARD_WIRE_TYPE(UpdateUserTitleDisplayNameRequest)
OFFBOARD_WIRE_TYPE(UpdateUserTitleDisplayNameResult)
OFFBOARD_WIRE_TYPE(UpdateAvatarUrlRequest)
OFFBOARD_WIRE_TYPE(EmptyResult)
OFFBOARD_WIRE_TYPE(PurchaseItemRequest)
OFFBOARD_WIRE_TYPE(PurchaseItemResult)
OFFBOARD_WIRE_TYPE(UnlockContainerInstanceRequest)
OFFBOARD_WIRE_TYPE(UnlockContainerItemResult)
OFFBOARD_WIRE_TYPE(ConsumeItemRequest)
OFFBOARD_WIRE_TYPE(ConsumeItemResult)
OFFBOARD_WIRE_TYPE(GetUserInventoryRequest)
OFFBOARD_WIRE_TYPE(GetUserInventoryResult)
OFFBOARD_WIRE_TYPE(ModifyUserVirtualCurrencyRequest)
OFFBOARD_WIRE_TYPE(ModifyUserVirtualCurrencyResult)
OFFBOARD_WIRE_TYPE(ClaimAdvertEnergyRequest)
OFFBOARD_WIRE_TYPE(ClaimAdvertEnergyResult)
OFFBOARD_WIRE_TYPE(ClaimTerminalDropRequest)
OFFBOARD_WIRE_TYPE(ClaimTerminalDropResult)
OFFBOARD_WIRE_TYPE(ClaimCoffeeShopCoinsRequest)
OFFBOARD_WIRE_TYPE(RedeemCouponRequest)
OFFBOARD_WIRE_TYPE(RedeemCouponResult)
OFFBOARD_WIRE_TYPE(GetStoreItemsRequest)
OFFBOARD_WIRE_TYPE(GetStoreItemsResult)
OFFBOARD_WIRE_TYPE(UpdatePlayerStatisticsRequest)
OFFBOARD_WIRE_TYPE(GetLeaderboardAroundPlayerRequest)
OFFBOARD_WIRE_TYPE(GetLeaderboardAroundPlayerResult)
OFFBOARD_WIRE_TYPE(AddFriendRequest)
OFFBOARD_WIRE_TYPE(RemoveFriendRequest)
OFFBOARD_WIRE_TYPE(CreditPurchaseRequest)
OFFBOARD_WIRE_TYPE(CreditPurchaseResult)
OFFBOARD_WIRE_TYPE(SubmitLevelResultRequest)
OFFBOARD_WIRE_TYPE(SubmitLevelResultResult)

#undef OFFBOARD_WIRE_TYPE

}  // namespace BackendJson
