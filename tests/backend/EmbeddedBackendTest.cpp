// The embedded client: answers arrive on a later frame, in call order, and
// the same file serves the same player on the next run.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/EmbeddedBackend.h"
#include "engine/log/Log.h"
#include "support/TestGame.h"

namespace {

class EmbeddedBackendTest : public ::testing::Test {
 protected:
  std::unique_ptr<EmbeddedBackend> Open(bool offline = false) {
    EmbeddedBackendSettings settings;
    settings.databaseFile = directory.Path() / "backend.sqlite";
    settings.contentDirectory = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Backend";
    settings.receiptKey = "embedded-test-key-0123456789";
    settings.offline = offline;
    return std::make_unique<EmbeddedBackend>(loop, clock, settings);
  }

  testsupport::TempDirectory directory;
  engine::FrameLoop loop;
  engine::ManualUtcClock clock{engine::UnixEpochTicks + 1'700'000'000LL * engine::TicksPerSecond};
};

TEST_F(EmbeddedBackendTest, AnswersArriveOnALaterFrameInCallOrder) {
  auto backend = Open();
  ASSERT_TRUE(backend->IsAvailable()) << backend->UnavailableReason();
  std::vector<std::string> order;
  backend->LoginWithCustomId(
      {"device", true}, [&](const LoginResult&) { order.push_back("login"); },
      [&](const BackendError& e) { order.push_back("login error " + e.ErrorReport); });
  backend->GetUserInventory(
      {},
      [&](const GetUserInventoryResult& r) {
        order.push_back("inventory " + std::to_string(r.VirtualCurrency.at("EN")));
      },
      [&](const BackendError& e) { order.push_back("inventory error " + e.ErrorReport); });
  EXPECT_TRUE(order.empty()) << "a callback ran inside the call";
  loop.RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"login", "inventory 5"}));
}

TEST_F(EmbeddedBackendTest, TheSamePlayerAndBalancesAreFoundOnTheNextRun) {
  std::string playerId;
  {
    auto backend = Open();
    backend->LoginWithCustomId({"device", true}, [&](const LoginResult& r) { playerId = r.PlayerId; }, {});
    backend->AddUserVirtualCurrency({"AC", 321}, {}, {});
    loop.RunFrame();
  }
  auto backend = Open();
  std::string again;
  int coins = 0;
  backend->LoginWithCustomId({"device", false}, [&](const LoginResult& r) { again = r.PlayerId; }, {});
  backend->GetUserInventory({}, [&](const GetUserInventoryResult& r) { coins = r.VirtualCurrency.at("AC"); }, {});
  loop.RunFrame();
  EXPECT_FALSE(playerId.empty());
  EXPECT_EQ(again, playerId);
  EXPECT_EQ(coins, 1000 + 321);
}

TEST_F(EmbeddedBackendTest, OfflineOrBrokenStorageFailsEveryCallWithAClearError) {
  auto offline = Open(true);
  BackendError error;
  offline->LoginWithCustomId(
      {"device", true}, [](const LoginResult&) { FAIL() << "offline login succeeded"; },
      [&](const BackendError& e) { error = e; });
  loop.RunFrame();
  EXPECT_EQ(error.Code(), BackendErrorCode::ServiceUnavailable);
  EXPECT_NE(error.ErrorReport.find("LoginWithCustomId"), std::string::npos);
  offline.reset();

  std::filesystem::remove(directory.Path() / "backend.sqlite");
  std::ofstream(directory.Path() / "backend.sqlite") << "this is not a database, but it is the player's file";
  engine::CapturingLogSink log;
  auto broken = Open();
  EXPECT_FALSE(broken->IsAvailable());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the embedded backend cannot start"));
  error = {};
  broken->GetCatalogItems({"live"}, {}, [&](const BackendError& e) { error = e; });
  loop.RunFrame();
  EXPECT_EQ(error.Code(), BackendErrorCode::ServiceUnavailable);
  std::ifstream in(directory.Path() / "backend.sqlite");
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "this is not a database, but it is the player's file");
}

TEST_F(EmbeddedBackendTest, ACompletionAfterTheBackendIsGoneDoesNothing) {
  auto backend = Open();
  bool called = false;
  backend->LoginWithCustomId(
      {"device", true}, [&](const LoginResult&) { called = true; }, [&](const BackendError&) { called = true; });
  backend.reset();
  loop.RunFrame();
  EXPECT_FALSE(called);
}

}  // namespace
