// Storage failing in the middle of a rule, and a process killed in the middle
// of a stream of purchases: the stored state is always a whole number of
// completed calls.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "BackendFixture.h"

namespace {

// Forwards to a real transaction and fails the storage at its N-th step.
class FailingTransaction final : public IBackendTransaction {
 public:
  FailingTransaction(IBackendTransaction& inner, int& steps, int failAt)
      : inner_(inner), steps_(steps), failAt_(failAt) {}

  std::optional<PlayerRecord> FindPlayer(const std::string& a) override { return Step(), inner_.FindPlayer(a); }
  std::optional<PlayerRecord> FindPlayerByCustomId(const std::string& a) override {
    return Step(), inner_.FindPlayerByCustomId(a);
  }
  std::optional<PlayerRecord> FindPlayerByDisplayName(const std::string& a) override {
    return Step(), inner_.FindPlayerByDisplayName(a);
  }
  void InsertPlayer(const PlayerRecord& a) override { Step(), inner_.InsertPlayer(a); }
  void SetDisplayName(const std::string& a, const std::string& b) override { Step(), inner_.SetDisplayName(a, b); }
  void SetAvatarUrl(const std::string& a, const std::string& b) override { Step(), inner_.SetAvatarUrl(a, b); }
  void SetEnergyAdsRefillDay(const std::string& a, std::int64_t b) override {
    Step(), inner_.SetEnergyAdsRefillDay(a, b);
  }
  std::vector<PlayerRecord> Players() override { return Step(), inner_.Players(); }
  void DeletePlayerState(const std::string& a) override { Step(), inner_.DeletePlayerState(a); }
  void InsertSession(const std::string& a, const SessionRecord& b) override { Step(), inner_.InsertSession(a, b); }
  std::optional<SessionRecord> FindSession(const std::string& a) override { return Step(), inner_.FindSession(a); }
  void DeleteSessionsExpiredBefore(std::int64_t a) override { Step(), inner_.DeleteSessionsExpiredBefore(a); }
  std::map<std::string, std::int64_t> Balances(const std::string& a) override { return Step(), inner_.Balances(a); }
  std::int64_t Balance(const std::string& a, const std::string& b) override { return Step(), inner_.Balance(a, b); }
  void SetBalance(const std::string& a, const std::string& b, std::int64_t c) override {
    Step(), inner_.SetBalance(a, b, c);
  }
  std::vector<ItemInstance> Items(const std::string& a) override { return Step(), inner_.Items(a); }
  std::optional<ItemInstance> FindItem(const std::string& a, const std::string& b) override {
    return Step(), inner_.FindItem(a, b);
  }
  std::optional<ItemInstance> FindFirstItemOf(const std::string& a, const std::string& b) override {
    return Step(), inner_.FindFirstItemOf(a, b);
  }
  void InsertItem(const std::string& a, const ItemInstance& b) override { Step(), inner_.InsertItem(a, b); }
  void SetItemUses(const std::string& a, const std::string& b, int c) override { Step(), inner_.SetItemUses(a, b, c); }
  void DeleteItem(const std::string& a, const std::string& b) override { Step(), inner_.DeleteItem(a, b); }
  std::map<std::string, StoredUserData> UserData(const std::string& a) override { return Step(), inner_.UserData(a); }
  void SetUserData(const std::string& a, const std::string& b, const std::string& c, std::int64_t d) override {
    Step(), inner_.SetUserData(a, b, c, d);
  }
  bool IsCouponRedeemed(const std::string& a, const std::string& b) override {
    return Step(), inner_.IsCouponRedeemed(a, b);
  }
  void MarkCouponRedeemed(const std::string& a, const std::string& b, std::int64_t c) override {
    Step(), inner_.MarkCouponRedeemed(a, b, c);
  }
  bool IsTransactionCredited(const std::string& a) override { return Step(), inner_.IsTransactionCredited(a); }
  void MarkTransactionCredited(const std::string& a, const std::string& b, const std::string& c,
                               std::int64_t d) override {
    Step(), inner_.MarkTransactionCredited(a, b, c, d);
  }
  void SetStatistic(const std::string& a, const std::string& b, int c, std::int64_t d) override {
    Step(), inner_.SetStatistic(a, b, c, d);
  }
  std::vector<StatisticRecord> Statistic(const std::string& a) override { return Step(), inner_.Statistic(a); }
  int AdvertRewards(const std::string& a, std::int64_t b) override { return Step(), inner_.AdvertRewards(a, b); }
  void SetAdvertRewards(const std::string& a, std::int64_t b, int c) override {
    Step(), inner_.SetAdvertRewards(a, b, c);
  }
  std::vector<std::string> Friends(const std::string& a) override { return Step(), inner_.Friends(a); }
  void AddFriend(const std::string& a, const std::string& b) override { Step(), inner_.AddFriend(a, b); }
  void RemoveFriend(const std::string& a, const std::string& b) override { Step(), inner_.RemoveFriend(a, b); }

 private:
  void Step() {
    if (++steps_ == failAt_) throw StorageError("injected storage failure at step " + std::to_string(failAt_));
  }
  IBackendTransaction& inner_;
  int& steps_;
  int failAt_;
};

class FailingStorage final : public IBackendStorage {
 public:
  explicit FailingStorage(IBackendStorage& inner) : inner_(inner) {}
  void FailAt(int step) {
    failAt_ = step;
    steps_ = 0;
  }
  int Steps() const { return steps_; }
  void Transaction(const std::function<void(IBackendTransaction&)>& work) override {
    inner_.Transaction([&](IBackendTransaction& tx) {
      FailingTransaction failing(tx, steps_, failAt_);
      work(failing);
    });
  }

 private:
  IBackendStorage& inner_;
  int steps_ = 0;
  int failAt_ = 0;
};

struct Snapshot {
  std::map<std::string, int> balances;
  std::vector<std::pair<std::string, std::optional<int>>> items;
  bool operator==(const Snapshot&) const = default;
};

class StorageFailureTest : public backendtest::BackendFixture {
 protected:
  StorageFailureTest() : failing(*storage), failingRules(failing, content, clock, receipts) {
    ticket = Login("device-1");
  }

  Snapshot Take() {
    auto inventory = rules->GetUserInventory(ticket, {});
    EXPECT_TRUE(inventory.Ok());
    Snapshot snapshot;
    snapshot.balances = inventory.Value->VirtualCurrency;
    for (auto& item : inventory.Value->Inventory) snapshot.items.emplace_back(item.ItemId, item.RemainingUses);
    return snapshot;
  }

  // Fails the storage at step 1, 2, ... of `call` until it succeeds; after
  // each failure the player's state must be exactly what it was before.
  template <class Call>
  int FailAtEveryStep(Call call) {
    for (int step = 1; step < 200; ++step) {
      const Snapshot before = Take();
      failing.FailAt(step);
      const bool succeeded = call();
      failing.FailAt(0);
      if (succeeded) return step;
      EXPECT_EQ(Take(), before) << "state changed by a call that failed at storage step " << step;
    }
    ADD_FAILURE() << "the call never succeeded";
    return 0;
  }

  FailingStorage failing;
  BackendRules failingRules;
  std::string ticket;
};

TEST_F(StorageFailureTest, APurchaseFailingAtAnyStepLeavesNothingBehind) {
  const int steps = FailAtEveryStep([&] {
    auto outcome = failingRules.PurchaseItem(ticket, {"live", "4", 100, "AC", std::nullopt});
    if (!outcome.Ok()) {
      EXPECT_EQ(outcome.Error.Code(), BackendErrorCode::StorageFailure) << outcome.Error.ErrorReport;
    }
    return outcome.Ok();
  });
  EXPECT_GT(steps, 3);  // session, debit and grant each touch the storage
  Snapshot after = Take();
  EXPECT_EQ(after.balances.at("AC"), 900);
  ASSERT_EQ(after.items.size(), 1u);
  EXPECT_EQ(after.items[0].second, 1);
}

TEST_F(StorageFailureTest, OpeningAContainerFailingAtAnyStepLeavesTheContainerAndBalancesAsTheyWere) {
  auto chest = rules->PurchaseItem(ticket, {"live", "account_level1", 0, "ST", std::nullopt});
  ASSERT_TRUE(chest.Ok());
  FailAtEveryStep(
      [&] { return failingRules.UnlockContainerInstance(ticket, {chest.Value->Items[0].ItemInstanceId}).Ok(); });
  Snapshot after = Take();
  EXPECT_EQ(after.balances.at("AC"), 1250);
  ASSERT_EQ(after.items.size(), 1u);
  EXPECT_EQ(after.items[0], (std::pair<std::string, std::optional<int>>{"4", 2}));
}

TEST_F(StorageFailureTest, ACreditFailingAtAnyStepCanBeRetriedWithTheSameReceipt) {
  const PlatformReceipt receipt = receipts.Sign("tx-9", "gems_small");
  FailAtEveryStep([&] { return failingRules.CreditPurchase(ticket, {"gems_small", receipt}).Ok(); });
  EXPECT_EQ(Take().balances.at("GM"), 120);
  EXPECT_FALSE(rules->CreditPurchase(ticket, {"gems_small", receipt}).Ok());
}

TEST(StorageKillTest, AProcessKilledDuringPurchasesLeavesWholePurchasesOnly) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "backend.sqlite";
  BackendContent content = backendtest::SmallContent();
  const ReceiptSigner receipts(backendtest::TestReceiptKey);
  const engine::SystemUtcClock clock;
  std::string ticket;
  {
    SqliteBackendStorage storage(file);
    BackendRules rules(storage, content, clock, receipts);
    ticket = rules.LoginWithCustomId({"device-1", true}).Value->SessionTicket;
    ASSERT_TRUE(rules.OperatorGrantCurrency("device-1", "AC", 1000000).Ok());
  }

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child buys glue in a loop until it is killed.
    SqliteBackendStorage storage(file);
    BackendRules rules(storage, content, clock, receipts);
    for (;;) rules.PurchaseItem(ticket, {"live", "4", 100, "AC", std::nullopt});
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  SqliteBackendStorage storage(file);
  EXPECT_EQ(storage.IntegrityCheck(), "ok");
  BackendRules rules(storage, content, clock, receipts);
  auto report = rules.OperatorInspect("device-1");
  ASSERT_TRUE(report.Ok());
  const std::int64_t spent = 1001000 - report.Value->Balances.at("AC");
  int units = 0;
  for (const auto& item : report.Value->Items) units += item.RemainingUses.value_or(0);
  EXPECT_GT(units, 0) << "the child made no purchase before it was killed";
  EXPECT_EQ(spent, 100LL * units);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SqliteStorageTest, AFileOfANewerSchemaOrACorruptFileIsRefusedAndLeftUntouched) {
  testsupport::TempDirectory directory;
  const auto newer = directory.Path() / "newer.sqlite";
  {
    SqliteBackendStorage storage(newer);
    EXPECT_EQ(storage.FileSchemaVersion(), SqliteBackendStorage::SchemaVersion);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string newerBytes = ReadFile(newer);
  EXPECT_THROW(SqliteBackendStorage{newer}, StorageError);
  EXPECT_EQ(ReadFile(newer), newerBytes);

  const auto corrupt = directory.Path() / "corrupt.sqlite";
  std::ofstream(corrupt, std::ios::binary) << std::string(4096, '\x5a');
  EXPECT_THROW(SqliteBackendStorage{corrupt}, StorageError);
  EXPECT_EQ(ReadFile(corrupt), std::string(4096, '\x5a'));
}

}  // namespace
