// A backend on fresh storage with small, hand-made content, so each rule
// test shows the numbers it relies on. The rule tests run against a table
// of backends: the rules called where they run (as the embedded backend
// does), and the same rules behind the HTTP server on SQLite and on
// PostgreSQL, called through the HTTP client. The server runs in the test's
// process, so it reads the test's clock and content.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "PostgresForTests.h"
#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "backend/remote/BackendHttpConnection.h"
#include "engine/util/UtcClock.h"
#include "server/BackendHttpServer.h"
#include "server/PostgresBackendStorage.h"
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

enum class BackendKind { Rules, ServerOnSqlite, ServerOnPostgres };

inline std::string KindName(const ::testing::TestParamInfo<BackendKind>& info) {
  switch (info.param) {
    case BackendKind::Rules:
      return "Rules";
    case BackendKind::ServerOnSqlite:
      return "ServerOnSqlite";
    case BackendKind::ServerOnPostgres:
      return "ServerOnPostgres";
  }
  return "Unknown";
}

inline const auto AllBackends =
    ::testing::Values(BackendKind::Rules, BackendKind::ServerOnSqlite, BackendKind::ServerOnPostgres);

// The server of a test: the rules behind BackendHttpServer on a loopback port.
class TestServer {
 public:
  // `serve` false: bound, taking connections, never answering (a stalled server).
  explicit TestServer(IBackendCalls& calls, HttpServerSettings settings = {72, 64 * 1024, false}, bool serve = true)
      : server_(calls, NoProblem, settings) {
    port_ = server_.Bind("127.0.0.1", 0);
    EXPECT_GT(port_, 0) << "no free loopback port";
    if (serve) serving_ = std::thread([this] { server_.Serve(); });
  }
  ~TestServer() {
    server_.Stop();
    if (serving_.joinable()) serving_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  static std::string NoProblem() { return ""; }  // the database always answers
  BackendHttpServer server_;
  int port_ = -1;
  std::thread serving_;
};

template <class Base>
class BasicBackendFixture : public Base {
 protected:
  explicit BasicBackendFixture(BackendKind kind = BackendKind::Rules)
      : content(SmallContent()), clock(TestStart), receipts(TestReceiptKey) {
    if (kind == BackendKind::ServerOnPostgres) {
      if (auto* postgres = PostgresForTests::Get()) {
        storage = std::make_unique<PostgresBackendStorage>(postgres->CreateDatabase(), 8);
      } else {
        skipReason = "PostgreSQL is not available: " + PostgresForTests::Unavailable();
      }
    }
    if (!storage) storage = std::make_unique<SqliteBackendStorage>(directory.Path() / "backend.sqlite");
    direct = std::make_unique<BackendRules>(*storage, content, clock, receipts);
    rules = direct.get();
    if (kind != BackendKind::Rules) {
      server = std::make_unique<TestServer>(*direct);
      connection = std::make_unique<BackendHttpConnection>(server->Url());
      rules = connection.get();
    }
  }

  void SetUp() override {
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
  }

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
  std::unique_ptr<IBackendStorage> storage;
  engine::ManualUtcClock clock;
  ReceiptSigner receipts;
  std::unique_ptr<BackendRules> direct;  // the rules themselves (operator calls, other content)
  std::unique_ptr<TestServer> server;
  std::unique_ptr<BackendHttpConnection> connection;
  IBackendCalls* rules = nullptr;  // the backend under test
  std::string skipReason;
};

// The rules where they run, on SQLite.
using BackendFixture = BasicBackendFixture<::testing::Test>;

// Every backend of the table in turn.
class BackendTableFixture : public BasicBackendFixture<::testing::TestWithParam<BackendKind>> {
 protected:
  BackendTableFixture() : BasicBackendFixture(GetParam()) {}
};

}  // namespace backendtest
