// A backend on a fresh SQLite file with small, hand-made content, so each
// rule test shows the numbers it relies on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/util/UtcClock.h"
#include "support/TestGame.h"

namespace backendtest {

inline constexpr const char* TestReceiptKey = "test-receipt-key-0123456789";

inline BackendContent SmallContent() {
  BackendContent content;
  auto item = [](std::string id, std::map<std::string, unsigned> prices) {
    CatalogItem result;
    result.ItemId = std::move(id);
    result.VirtualCurrencyPrices = std::move(prices);
    return result;
  };
  CatalogItem glue = item("4", {{"AC", 100}, {"GM", 5}, {"ST", 0}});
  glue.IsStackable = true;
  glue.UsageCount = 1;
  content.AddItem(glue);
  content.AddItem(item("upgrade_HOTEL_1", {{"AC", 1500}, {"GM", 15}}));
  CatalogItem chest = item("account_level1", {{"ST", 0}});
  chest.Container = CatalogItemContainer{{"4", "4"}, {{"AC", 250}, {"GM", 3}}};
  chest.IsStackable = true;
  chest.UsageCount = 1;
  content.AddItem(chest);
  CatalogItem gems = item("gems_small", {{"RR", 199}});
  gems.Bundle = CatalogItemContainer{{}, {{"GM", 100}}};
  gems.GrantsOnlyBundle = true;
  content.AddItem(gems);
  CatalogItem voucher = item("voucher_item", {{"RR", 0}});
  voucher.Bundle = CatalogItemContainer{{"4"}, {{"GM", 10}}};
  content.AddItem(voucher);
  CatalogItem payToPlay = item("400", {{"GM", 8}});
  payToPlay.Bundle = CatalogItemContainer{{}, {{"EN", 1}}};
  payToPlay.GrantsOnlyBundle = true;
  content.AddItem(payToPlay);
  content.AddItem(item("avatar3", {}));

  content.SetStore("0", {StoreItem{"gems_small", {{"RR", 199}}}});
  content.SetStore("2", {StoreItem{"4", {{"AC", 80}}}, StoreItem{"400", {{"GM", 8}}}});
  content.AddCoupon(Coupon{"WELCOME", CatalogItemContainer{{"4"}, {{"AC", 500}}}});
  content.SetTitleData("energy_recharge_interval", "30");

  auto& economy = content.MutableEconomy();
  economy.StartingBalances = {{"AC", 1000}, {"GM", 20}, {"EN", 5}, {"EA", 5}};
  economy.EnergyAdsDailyAllowance = 5;
  economy.ClientAddLimits = {{"AC", 100000}, {"EN", 20}};
  economy.Statistics = {"level"};
  return content;
}

// 2024-03-01 12:00 UTC, a fixed start for every test.
inline constexpr engine::UtcTicks TestStart = engine::UnixEpochTicks + 1709294400LL * engine::TicksPerSecond;

class BackendFixture : public ::testing::Test {
 protected:
  BackendFixture()
      : content(SmallContent()),
        storage(std::make_unique<SqliteBackendStorage>(directory.Path() / "backend.sqlite")),
        clock(TestStart),
        receipts(TestReceiptKey),
        rules(std::make_unique<BackendRules>(*storage, content, clock, receipts)) {}

  std::string Login(const std::string& customId) {
    auto outcome = rules->LoginWithCustomId({customId, true});
    EXPECT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    return outcome.Ok() ? outcome.Value->SessionTicket : "";
  }

  std::map<std::string, int> Balances(const std::string& ticket) {
    auto outcome = rules->GetUserInventory(ticket, {});
    EXPECT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    return outcome.Ok() ? outcome.Value->VirtualCurrency : std::map<std::string, int>{};
  }

  std::vector<ItemInstance> Items(const std::string& ticket) {
    auto outcome = rules->GetUserInventory(ticket, {});
    EXPECT_TRUE(outcome.Ok()) << outcome.Error.ErrorReport;
    return outcome.Ok() ? outcome.Value->Inventory : std::vector<ItemInstance>{};
  }

  testsupport::TempDirectory directory;
  BackendContent content;
  std::unique_ptr<SqliteBackendStorage> storage;
  engine::ManualUtcClock clock;
  ReceiptSigner receipts;
  std::unique_ptr<BackendRules> rules;
};

}  // namespace backendtest
