// The shipped seed files: they load, and they hold every id the game's
// services look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "support/TestGame.h"

namespace {

const std::filesystem::path SeedDirectory = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Backend";

// The rules over a new file, serving the seed content.
struct SeededBackend {
  // Members are built in the order of their declaration, not of this list, so rules must stay
  // last: its constructor is handed the storage, clock and receipts.
  explicit SeededBackend(const BackendContent& content) : rules(storage, content, clock, receipts) {}

  // Declared before the storage so that it is destroyed after it, when the database file is no
  // longer in use.
  testsupport::TempDirectory directory;
  SqliteBackendStorage storage{directory.Path() / "backend.sqlite"};
  // Starts at a fixed moment and is moved on by the tests, so waits take no real time.
  engine::ManualUtcClock clock{engine::UnixEpochTicks};
  const ReceiptSigner receipts{"seed-content-test-key"};
  BackendRules rules;
};

// Builds the ids by the patterns and looks each one up: 8 single digits, 20 account levels, 60
// puzzle levels, 20 upgrades (5 buildings with 4 levels), 6 for achievements and 2 single ones,
// 116 in all.
TEST(SeedContentTest, TheCatalogueHoldsEveryIdPatternTheGameReads) {
  const BackendContent content = BackendContent::LoadFromDirectory(SeedDirectory);
  EXPECT_EQ(content.CatalogVersion(), "live");
  std::vector<std::string> ids;
  for (int n = 0; n <= 7; ++n) ids.push_back(std::to_string(n));
  for (int n = 1; n <= 20; ++n) ids.push_back("account_level" + std::to_string(n));
  for (int n = 1; n <= 60; ++n) ids.push_back("puzzle_level" + std::to_string(n));
  for (const char* building : {"HOTEL", "HANGAR", "COFFE_SHOP", "TERMINAL", "TOWER"}) {
    for (int n = 1; n <= 4; ++n) ids.push_back(std::string("upgrade_") + building + "_" + std::to_string(n));
  }
  for (const char* achievement : {"achievement_star", "achievement_item", "achievement_upgrade"}) {
    ids.push_back(achievement);
    ids.push_back(std::string(achievement) + "_1");
  }
  ids.push_back("400");
  ids.push_back("avatar1");
  for (const auto& id : ids) {
    const CatalogItem* item = content.FindItem(id);
    // Must be an ASSERT, as the checks below dereference the item.
    ASSERT_NE(item, nullptr) << id;
    if (id.starts_with("account_level") || id.starts_with("puzzle_level")) {
      EXPECT_TRUE(item->Container.has_value()) << id;
      EXPECT_TRUE(item->VirtualCurrencyPrices.contains("ST")) << id << " must be grantable for free";
    }
    if (id.starts_with("upgrade_")) {
      // A missing currency makes at() throw, which fails the test just as a price of zero does.
      EXPECT_GT(item->VirtualCurrencyPrices.at("AC"), 0u) << id;
      EXPECT_GT(item->VirtualCurrencyPrices.at("GM"), 0u) << id;
    }
    // Only the ids "0" to "7" are one character long, so this picks them out without a second
    // list.
    if (id.size() == 1) {
      ASSERT_TRUE(item->CustomData.has_value()) << id;
      EXPECT_FALSE(nlohmann::json::parse(*item->CustomData).value("sprite", "").empty()) << id;
    }
  }
  // Every achievement level has its reward.
  for (const auto& item : content.Catalog()) {
    if (std::find(item.Tags.begin(), item.Tags.end(), "achievement") == item.Tags.end()) continue;
    const auto requirements = nlohmann::json::parse(*item.CustomData).at("requirements");
    // Reward ids count from 1: an achievement with three requirements needs rewards ending in _1,
    // _2 and _3.
    for (size_t level = 1; level <= requirements.size(); ++level) {
      EXPECT_NE(content.FindItem(item.ItemId + "_" + std::to_string(level)), nullptr) << item.ItemId << " " << level;
    }
  }
}

// Title data values are strings that hold JSON or a plain number, so each is parsed here before
// its content is checked.
TEST(SeedContentTest, TitleDataStoresAndVoucherFitTheirReaders) {
  const BackendContent content = BackendContent::LoadFromDirectory(SeedDirectory);
  const auto& title = content.TitleData();
  for (const char* key : {"coffee_shop_rewards", "terminal_timer_wait_hours", "terminal_drop_items"}) {
    ASSERT_TRUE(title.contains(key)) << key;
    EXPECT_TRUE(nlohmann::json::parse(title.at(key)).at("array").is_array()) << key;
  }
  EXPECT_GT(std::stoi(title.at("energy_recharge_interval")), 0);
  EXPECT_EQ(content.AdvertRewardsDailyLimit(), 5);
  const auto voucher = nlohmann::json::parse(title.at("voucher_code"));
  const CatalogItem* voucherItem = content.FindItem(voucher.at("item"));
  ASSERT_NE(voucherItem, nullptr);
  // The voucher's item must carry an RR price of zero; a missing RR price fails too, as at()
  // throws.
  EXPECT_EQ(voucherItem->VirtualCurrencyPrices.at("RR"), 0u);
  // Starts below zero so that a first weight of 0 would pass. The weights are running totals, not
  // shares: they must rise strictly and end at 10000, so weights of 2500 and 10000 give the second
  // drop three quarters of the rolls.
  int previous = -1;
  const auto drops = nlohmann::json::parse(title.at("terminal_drop_items"));
  for (const auto& drop : drops.at("array")) {
    const CatalogItem* item = content.FindItem(drop.at("id"));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(std::find(item->Tags.begin(), item->Tags.end(), "inventory"), item->Tags.end())
        << item->ItemId << ": the terminal drops boosters";
    EXPECT_GT(drop.at("weight").get<int>(), previous);
    previous = drop.at("weight").get<int>();
  }
  EXPECT_EQ(previous, 10000);
  // ASSERT stops the test at a missing store, since the lines below dereference the result of
  // FindStore.
  for (const char* store : {"0", "1", "2"}) ASSERT_NE(content.FindStore(store), nullptr) << store;
  for (const auto& listing : *content.FindStore("0")) EXPECT_TRUE(listing.VirtualCurrencyPrices.contains("RR"));
  const auto& itemStore = *content.FindStore("2");
  EXPECT_TRUE(std::any_of(itemStore.begin(), itemStore.end(), [](const StoreItem& s) { return s.ItemId == "400"; }));
}

TEST(SeedContentTest, EveryAvatarCanBeChosen) {
  // An avatar without a level requirement is chosen while owned with a use
  // left; one with a requirement, from that account level on.
  const BackendContent content = BackendContent::LoadFromDirectory(SeedDirectory);
  int avatars = 0;
  for (const auto& item : content.Catalog()) {
    if (!item.ItemId.starts_with("avatar")) continue;
    ++avatars;
    // An avatar without custom data is read as an empty object, and so as having no level
    // requirement.
    const int requirement = nlohmann::json::parse(item.CustomData.value_or("{}")).value("levelRequirement", 0);
    if (requirement <= 0) {
      // A missing usage count is taken as 0 and fails, because such an avatar would have no use
      // left to be chosen with.
      EXPECT_GE(item.UsageCount.value_or(0), 1) << item.ItemId << " can never be chosen";
    }
  }
  // An exact count, so adding or removing an avatar in the seed catalogue means changing this
  // number too.
  EXPECT_EQ(avatars, 12);

  // The starting avatar of a new player is usable.
  SeededBackend backend(content);
  BackendRules& rules = backend.rules;
  const auto login = rules.LoginWithCustomId({"device", true});
  ASSERT_TRUE(login.Ok());
  const auto inventory = rules.GetUserInventory(login.Value->SessionTicket, {});
  ASSERT_TRUE(inventory.Ok());
  // A new player owns the starting avatar and nothing else; the size is asserted before the first
  // element is read.
  ASSERT_EQ(inventory.Value->Inventory.size(), 1u);
  EXPECT_EQ(inventory.Value->Inventory[0].ItemId, "avatar1");
  EXPECT_GE(inventory.Value->Inventory[0].RemainingUses.value_or(0), 1);
}

// For each drop, checks that the client cannot claim it at a price of zero and that the terminal
// gives it for the right roll. The clock moves on a day after each round, so the terminal is ready
// again for the next.
TEST(SeedContentTest, EveryTerminalDropComesOnlyFromTheTerminal) {
  const BackendContent content = BackendContent::LoadFromDirectory(SeedDirectory);
  SeededBackend backend(content);
  BackendRules& rules = backend.rules;
  ASSERT_TRUE(rules.LoginWithCustomId({"device", true}).Ok());
  // An operator's grant starts no timer, so the first round can claim at once.
  ASSERT_TRUE(rules.OperatorGrantItem("device", "upgrade_TERMINAL_1").Ok());
  const auto drops = content.TerminalDrops();
  ASSERT_EQ(drops.size(), 8u);
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.ItemId);
    // One drop per wait of the terminal (at most a day), on a fresh ticket.
    const auto login = rules.LoginWithCustomId({"device", true});
    // The login is repeated in each round because the day added at the end of the last one
    // outlives the ticket.
    ASSERT_TRUE(login.Ok());
    const std::string& ticket = login.Value->SessionTicket;
    // The item store sells the boosters, so the client cannot have one for nothing...
    auto free = rules.PurchaseItem(ticket, {"live", drop.ItemId, 0, "ST", std::nullopt});
    ASSERT_FALSE(free.Ok());
    // The refusal must be about the price: the item is known, but not for 0 ST.
    EXPECT_EQ(free.Error.Code(), BackendErrorCode::PriceMismatch);
    // ...but the terminal drops it for the highest roll its weight covers.
    auto dropped = rules.ClaimTerminalDrop(ticket, {std::min(drop.Weight, TerminalDropScale - 1)});
    // The roll was the drop's own weight, so a weight is the last roll it covers. The final weight
    // equals the end of the scale, where no roll lies, so there the roll is capped at one less.
    ASSERT_TRUE(dropped.Ok()) << dropped.Error.ErrorReport;
    EXPECT_EQ(dropped.Value->ItemId, drop.ItemId);
    // Also covers the longest wait, so the level of the terminal does not matter here.
    backend.clock.Advance(engine::TicksPerDay);
  }
}

// Follows each sprite path from the content folder and looks for an SVG tag in the file. Items
// without custom data or without a sprite are passed over.
TEST(SeedContentTest, EveryPictureTheCatalogueNamesIsAContentFile) {
  const BackendContent content = BackendContent::LoadFromDirectory(SeedDirectory);
  const auto root = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content";
  int pictures = 0;
  for (const auto& item : content.Catalog()) {
    if (!item.CustomData) continue;
    const std::string sprite = nlohmann::json::parse(*item.CustomData).value("sprite", "");
    if (sprite.empty()) continue;
    ++pictures;
    std::ifstream file(root / sprite);
    ASSERT_TRUE(file) << item.ItemId << ": " << sprite;
    // Only the first 4096 bytes are searched, so the tag must come within them. A shorter file is
    // fine: what was read stays in the buffer, followed by zeros.
    std::string head(4096, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_NE(head.find("<svg"), std::string::npos) << sprite;
  }
  // Keeps the test from passing by skipping: if the sprite field were renamed, the loop would
  // check nothing and the count would stay 0.
  EXPECT_GT(pictures, 100);
}

// Each case puts one broken file among otherwise good seed files, so the error can only come from
// that file. The message has to lead a content author to the exact spot, as in items[0].prices.AC.
TEST(SeedContentTest, BrokenSeedFilesNameTheFileAndField) {
  struct Case {
    const char* file;
    std::string text;
    // A part of the message, not the whole of it.
    std::string expected;
  };
  // The weight cases follow the rule of running totals: 7000 then 5000 falls, so the second entry
  // is named, while a single 9000 rises but never reaches 10000, so the list as a whole is named.
  const Case cases[] = {
      {"catalog.json", "{\"catalogVersion\":\"live\",\"items\":[{\"itemId\":\"a\",\"prices\":{\"AC\":-1}}]}",
       "catalog.json: items[0].prices.AC"},
      {"catalog.json",
       "{\"catalogVersion\":\"live\",\"items\":[{\"itemId\":\"a\",\"container\":{\"items\":[\"zz\"]}}]}",
       "catalog.json: items[0].container.items[0] names \"zz\""},
      {"catalog.json", "{\"catalogVersion\":\"live\",\"items\":[{\"itemId\":\"a\"},{\"itemId\":\"a\"}]}",
       "listed twice"},
      {"stores.json", "{\"stores\":[{\"storeId\":\"1\",\"items\":[{\"itemId\":\"nope\"}]}]}",
       "stores.json: stores[0].items[0] names \"nope\""},
      {"coupons.json", "{\"coupons\":[{\"code\":\"\"}]}", "coupons.json: coupons[0].code"},
      {"economy.json", "{not json", "economy.json: not valid JSON"},
      // Title data the game reads, wrongly typed: stopped here, not in a game callback.
      {"title_data.json", R"({"terminal_drop_items":{"array":[{"id":"0","weight":"2500"},{"id":"1","weight":10000}]}})",
       "title_data.json: terminal_drop_items.array[0].weight"},
      {"title_data.json", R"({"terminal_drop_items":{"array":[{"id":"nope","weight":10000}]}})",
       "title_data.json: terminal_drop_items.array[0].id"},
      {"title_data.json", R"({"terminal_drop_items":{"array":[{"id":"0","weight":7000},{"id":"1","weight":5000}]}})",
       "title_data.json: terminal_drop_items.array[1].weight"},
      {"title_data.json", R"({"terminal_drop_items":{"array":[{"id":"0","weight":9000}]}})",
       "title_data.json: terminal_drop_items must end with the weight 10000"},
      {"title_data.json", R"({"coffee_shop_rewards":{"array":[150,"250"]}})",
       "title_data.json: coffee_shop_rewards.array[1]"},
      {"title_data.json", R"({"terminal_timer_wait_hours":[12,10]})", "title_data.json: terminal_timer_wait_hours"},
      {"title_data.json", R"({"energy_recharge_interval":"twenty"})", "title_data.json: energy_recharge_interval"},
      {"title_data.json", R"({"energy_recharge_interval":"0"})", "title_data.json: energy_recharge_interval"},
      {"title_data.json", R"({"voucher_code":{"item":"voucher_welcome","code":7}})",
       "title_data.json: voucher_code.code"},
      {"title_data.json", R"({"advert_rewards_daily_limit":"5 a day"})", "title_data.json: advert_rewards_daily_limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Made anew for each case, so one broken file does not carry over into the next.
    testsupport::TempDirectory directory;
    for (const auto& entry : std::filesystem::directory_iterator(SeedDirectory)) {
      if (entry.path().extension() == ".json") std::filesystem::copy(entry.path(), directory.Path());
    }
    // Overwrites the good copy. The stream is a temporary that closes at the end of this
    // statement, so the text is on file before the load below.
    std::ofstream(directory.Path() / c.file) << c.text;
    try {
      BackendContent::LoadFromDirectory(directory.Path());
      // Reached only when the load did not throw, which means that the broken file was accepted.
      ADD_FAILURE() << "loaded a broken " << c.file;
    } catch (const BackendContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
