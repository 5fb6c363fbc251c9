// Many clients at once against one server, on SQLite and on PostgreSQL:
// no balance change is lost or made twice.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "backend/BackendFixture.h"

using backendtest::BackendKind;

namespace {

// Races many threads, each with a connection of its own, against one server and compares the
// wallet afterwards with the exact sum the answers imply. Each test logs in one player on the main
// thread, shares that ticket with the workers, and reads the balance again once they are joined.
// The suite runs once for each storage kind.
class ServerConcurrencyTest : public backendtest::BasicBackendFixture<::testing::TestWithParam<BackendKind>> {
 protected:
  ServerConcurrencyTest() : BasicBackendFixture(GetParam()) {}

  // Runs `work(i)` on `count` threads, each with its own connection, all at once.
  template <class Work>
  void OnThreads(int count, Work work) {
    // The threads spin on this count until all have started; without it the first could be done
    // before the last exists, and little would race.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([&, i] {
        BackendHttpConnection own(server->Url(), std::chrono::milliseconds(30000));
        ++ready;
        while (ready.load() < count) std::this_thread::yield();
        work(own, i);
      });
    }
    // The threads hold references to `ready`, `count` and `work`, so they must end before this
    // function returns.
    for (auto& thread : threads) thread.join();
  }
};

TEST_P(ServerConcurrencyTest, SixtyFourClientsSpendingFromOneWalletEndWithTheExactBalance) {
  const std::string ticket = Login("device-1");
  ASSERT_TRUE(direct->OperatorGrantCurrency("device-1", "AC", 5000).Ok());  // 6000 in all
  constexpr int Clients = 64, Spends = 10, Amount = 7;
  std::atomic<int> succeeded{0}, failed{0};
  OnThreads(Clients, [&](BackendHttpConnection& own, int) {
    for (int k = 0; k < Spends; ++k) {
      auto outcome = own.SubtractUserVirtualCurrency(ticket, {"AC", Amount});
      (outcome.Ok() ? succeeded : failed)++;
      if (!outcome.Ok()) ADD_FAILURE() << outcome.Error.ErrorReport;
    }
  });
  EXPECT_EQ(succeeded.load(), Clients * Spends);
  // 64 * 10 * 7 = 4480, which leaves 1520. The wallet covers every spend, so none may be refused,
  // and a lost update would show as a higher balance.
  EXPECT_EQ(Balances(ticket)["AC"], 6000 - Clients * Spends * Amount);
}

TEST_P(ServerConcurrencyTest, OneReceiptSentFiftyTimesAtOnceIsCreditedOnce) {
  const std::string ticket = Login("device-1");
  const int gems = Balances(ticket)["GM"];
  // Signed once and sent by all 50 threads, so the transaction id is the same in each request.
  const PlatformReceipt receipt = receipts.Sign("txn-42", "gems_small");
  std::atomic<int> credited{0}, refusedAsCredited{0};
  OnThreads(50, [&](BackendHttpConnection& own, int) {
    auto outcome = own.CreditPurchase(ticket, {"gems_small", receipt});
    if (outcome.Ok()) {
      ++credited;
    } else if (outcome.Error.Code() == BackendErrorCode::ReceiptAlreadyCredited) {
      ++refusedAsCredited;
    } else {
      ADD_FAILURE() << outcome.Error.ErrorReport;
    }
  });
  EXPECT_EQ(credited.load(), 1);
  EXPECT_EQ(refusedAsCredited.load(), 49);
  EXPECT_EQ(Balances(ticket)["GM"], gems + 100);
}

TEST_P(ServerConcurrencyTest, ARetriedGrantWithItsKeyIsAppliedOnceEvenWhenTheRetriesRace) {
  const std::string ticket = Login("device-1");
  const int coins = Balances(ticket)["AC"];
  OnThreads(16, [&](BackendHttpConnection& own, int i) {
    // Four grants, each sent by four clients at once with its key.
    auto outcome = own.AddUserVirtualCurrency(ticket, {"AC", 10, "grant-" + std::to_string(i % 4)});
    if (!outcome.Ok()) ADD_FAILURE() << outcome.Error.ErrorReport;
  });
  // Four keys at 10 coins make 40; if the keys were ignored, the 16 requests would add 160.
  EXPECT_EQ(Balances(ticket)["AC"], coins + 40);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerConcurrencyTest,
                         ::testing::Values(BackendKind::ServerOnSqlite, BackendKind::ServerOnPostgres),
                         backendtest::KindName);

}  // namespace
