// Storage failing in the middle of a rule, and a process killed in the middle
// of a stream of purchases: the stored state is always a whole number of
// completed calls.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "BackendFixture.h"

namespace {

// Forwards to a real transaction and fails the storage at its N-th step.
class FailingTransaction final : public IBackendTransaction {
 public:
  // The counter is held by reference because a new decorator is made for each transaction, while
  // the count has to run on from one transaction to the next.
  FailingTransaction(IBackendTransaction& inner, int& steps, int failAt)
      : inner_(inner), steps_(steps), failAt_(failAt) {}

  // Each forwarder uses the comma operator: Step() runs first, then the inner call supplies the
  // result. When Step() throws, the inner transaction never sees the call, so the failure falls
  // between two storage operations and not inside one. A forwarder without Step() would be a
  // storage access this test cannot fail.
  std::optional<PlayerRecord> FindPlayer(const std::string& a) override { return Step(), inner_.FindPlayer(a); }
  std::optional<PlayerRecord> FindPlayerByCustomId(const std::string& a) override {
    return Step(), inner_.FindPlayerByCustomId(a);
  }
  std::optional<PlayerRecord> FindPlayerByDisplayName(const std::string& a) override {
    return Step(), inner_.FindPlayerByDisplayName(a);
  }
  void LockPlayer(const std::string& a) override { Step(), inner_.LockPlayer(a); }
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
  std::optional<std::int64_t> HeldValue(const std::string& a, const std::string& b) override {
    return Step(), inner_.HeldValue(a, b);
  }
  void SetHeldValue(const std::string& a, const std::string& b, std::int64_t c) override {
    Step(), inner_.SetHeldValue(a, b, c);
  }
  std::optional<IdempotentAnswer> FindIdempotentAnswer(const std::string& a, const std::string& b) override {
    return Step(), inner_.FindIdempotentAnswer(a, b);
  }
  void InsertIdempotentAnswer(const std::string& a, const std::string& b, const IdempotentAnswer& c,
                              std::int64_t d) override {
    Step(), inner_.InsertIdempotentAnswer(a, b, c, d);
  }
  std::vector<std::string> Friends(const std::string& a) override { return Step(), inner_.Friends(a); }
  void AddFriend(const std::string& a, const std::string& b) override { Step(), inner_.AddFriend(a, b); }
  void RemoveFriend(const std::string& a, const std::string& b) override { Step(), inner_.RemoveFriend(a, b); }

 private:
  // Counts first and compares afterwards. With failAt_ 3, steps 1 and 2 pass and the third throws
  // before it is forwarded. The test is for equality, so steps after the failing one pass again. A
  // failAt_ of 0 switches the failure off, since the count is already 1 at the first comparison.
  void Step() {
    if (++steps_ == failAt_) throw StorageError("injected storage failure at step " + std::to_string(failAt_));
  }
  // Refers to the transaction of the callback in progress, so this object must not outlive that
  // callback.
  IBackendTransaction& inner_;
  int& steps_;
  int failAt_;
};

// Wraps a storage so that the injected exception leaves through the inner storage's own
// Transaction. What is tested is therefore how the real storage undoes a half-done transaction,
// not an imitation of it.
class FailingStorage final : public IBackendStorage {
 public:
  explicit FailingStorage(IBackendStorage& inner) : inner_(inner) {}
  // Resetting the count makes `step` relative to this call: the next storage operation is step 1.
  // FailAt(0) disarms the failure.
  void FailAt(int step) {
    failAt_ = step;
    steps_ = 0;
  }
  int Steps() const { return steps_; }
  void Transaction(const std::function<void(IBackendTransaction&)>& work) override {
    inner_.Transaction([&](IBackendTransaction& tx) {
      // Lives for one transaction but shares steps_. If a rule used two steps in a first
      // transaction, its second transaction would begin at step 3, so failures between
      // transactions are reached as well.
      FailingTransaction failing(tx, steps_, failAt_);
      work(failing);
    });
  }

 private:
  IBackendStorage& inner_;
  int steps_ = 0;
  int failAt_ = 0;
};

// What the player can see of their state. Items are kept in the order the inventory lists them, by
// item id and remaining uses; instance ids are left out.
struct Snapshot {
  std::map<std::string, int> balances;
  std::vector<std::pair<std::string, std::optional<int>>> items;
  // Compares member by member, so a changed balance, an added or lost item, a different use count
  // or another item order all make two snapshots unequal.
  bool operator==(const Snapshot&) const = default;
};

// Runs two sets of rules over one stored state: the fixture's own for set-up and for looking, and
// failingRules for the call under test. Both see the same players, which is why a ticket from the
// ordinary login works in failingRules.
class StorageFailureTest : public backendtest::BackendFixture {
 protected:
  // The base class is built first, so `storage` exists when `failing` wraps it. `failing` must
  // also stay declared before failingRules, because members are built in declaration order and
  // failingRules takes a reference to it.
  StorageFailureTest() : failing(*storage), failingRules(failing, content, clock, receipts) {
    ticket = Login("device-1");
    EXPECT_TRUE(direct->OperatorSetStars("device-1", 3).Ok());  // account level 1: its free reward may be claimed
  }

  // Reads through the fixture's own rules, past the failing wrapper, so taking a snapshot neither
  // uses up steps nor can be failed by the injection.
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
    // The loop ends once `step` lies beyond the last storage operation of the call. A call with
    // five operations fails at 1 to 5 and succeeds at 6, so the result is one more than the number
    // of operations. The bound of 200 stops a call that would go on failing.
    for (int step = 1; step < 200; ++step) {
      // Taken anew in each round, so a change is reported at the step that caused it and does not
      // repeat in the messages of later steps.
      const Snapshot before = Take();
      failing.FailAt(step);
      const bool succeeded = call();
      // Disarmed before anything else happens, so failingRules can be used normally once this
      // function has returned.
      failing.FailAt(0);
      if (succeeded) return step;
      EXPECT_EQ(Take(), before) << "state changed by a call that failed at storage step " << step;
    }
    ADD_FAILURE() << "the call never succeeded";
    // Zero is no possible step number, so a caller's lower bound on the result fails too.
    return 0;
  }

  FailingStorage failing;
  BackendRules failingRules;
  std::string ticket;
};

TEST_F(StorageFailureTest, APurchaseFailingAtAnyStepLeavesNothingBehind) {
  const int steps = FailAtEveryStep([&] {
    // Asks for one unit of item 4 at 100 AC. The same request is repeated until it gets through,
    // so a debit or grant left over from a failed attempt would add up.
    auto outcome = failingRules.PurchaseItem(ticket, {"live", "4", 100, "AC", std::nullopt});
    if (!outcome.Ok()) {
      // The injected exception must come back as a StorageFailure answer. Another error code would
      // mean that the call was turned down for a different reason, and the loop would then prove
      // nothing about storage.
      EXPECT_EQ(outcome.Error.Code(), BackendErrorCode::StorageFailure) << outcome.Error.ErrorReport;
    }
    return outcome.Ok();
  });
  // A result above 3 means that at least three storage operations were failed one after the other
  // before the call got through.
  EXPECT_GT(steps, 3);  // session, debit and grant each touch the storage
  Snapshot after = Take();
  // One price off the starting 1000 AC, however many attempts came before.
  EXPECT_EQ(after.balances.at("AC"), 900);
  ASSERT_EQ(after.items.size(), 1u);
  // One use in a single instance is the one unit paid for. A grant surviving from a failed attempt
  // would show up as a further use or a further item.
  EXPECT_EQ(after.items[0].second, 1);
}

TEST_F(StorageFailureTest, OpeningAContainerFailingAtAnyStepLeavesTheContainerAndBalancesAsTheyWere) {
  // Bought through the ordinary rules, so the injected failures can strike just the opening. The
  // price of 0 is accepted because the constructor's three stars brought the account to level 1.
  auto chest = rules->PurchaseItem(ticket, {"live", "account_level1", 0, "ST", std::nullopt});
  ASSERT_TRUE(chest.Ok());
  // The instance id stays the same in all attempts. If a failed opening had used up the chest, no
  // later attempt could find it and the loop would run to its bound.
  FailAtEveryStep(
      [&] { return failingRules.UnlockContainerInstance(ticket, {chest.Value->Items[0].ItemInstanceId}).Ok(); });
  Snapshot after = Take();
  // The 1000 AC at the start plus the container's 250, paid out once.
  EXPECT_EQ(after.balances.at("AC"), 1250);
  // The single item left is the glue from the container; the chest itself has gone with the
  // successful opening.
  ASSERT_EQ(after.items.size(), 1u);
  EXPECT_EQ(after.items[0], (std::pair<std::string, std::optional<int>>{"4", 2}));
}

TEST_F(StorageFailureTest, ACreditFailingAtAnyStepCanBeRetriedWithTheSameReceipt) {
  // Signed once, outside the lambda, so all attempts present the same transaction id. Were "tx-9"
  // marked as credited by a failed attempt, the retries would be refused as duplicates and the
  // loop could not end in success.
  const PlatformReceipt receipt = receipts.Sign("tx-9", "gems_small");
  FailAtEveryStep([&] { return failingRules.CreditPurchase(ticket, {"gems_small", receipt}).Ok(); });
  EXPECT_EQ(Take().balances.at("GM"), 120);
  // After the one success the receipt is spent. Asking through the other set of rules shows that
  // the mark is in the storage and not in the memory of failingRules.
  EXPECT_FALSE(rules->CreditPurchase(ticket, {"gems_small", receipt}).Ok());
}

TEST(StorageKillTest, AProcessKilledDuringPurchasesLeavesWholePurchasesOnly) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "backend.sqlite";
  BackendContent content = backendtest::SmallContent();
  const ReceiptSigner receipts(backendtest::TestReceiptKey);
  const engine::SystemUtcClock clock;
  // Declared outside the block because the child needs it, while the block has to close the
  // storage before fork(). An SQLite connection must not be carried into a child process, so
  // parent and child each open their own.
  std::string ticket;
  {
    SqliteBackendStorage storage(file);
    BackendRules rules(storage, content, clock, receipts);
    ticket = rules.LoginWithCustomId({"device-1", true}).Value->SessionTicket;
    // Enough for 10,010 purchases at 100 AC together with the starting 1000, so that the child is
    // still buying when the kill comes.
    ASSERT_TRUE(rules.OperatorGrantCurrency("device-1", "AC", 1000000).Ok());
  }

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child buys glue in a loop until it is killed.
    SqliteBackendStorage storage(file);
    BackendRules rules(storage, content, clock, receipts);
    // The endless loop also keeps the child from returning into the test runner, which would
    // otherwise run on in two processes.
    for (;;) rules.PurchaseItem(ticket, {"live", "4", 100, "AC", std::nullopt});
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // SIGKILL cannot be caught, so no destructor runs and the database is not closed. The file and
  // its WAL stay as they were at that instant.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Makes sure that the signal ended the child. A child that had exited by itself would not have
  // been interrupted in its purchases.
  ASSERT_TRUE(WIFSIGNALED(status));

  // Opened after waitpid, when the child's locks are gone; SQLite then recovers what was committed
  // to the WAL.
  SqliteBackendStorage storage(file);
  EXPECT_EQ(storage.IntegrityCheck(), "ok");
  BackendRules rules(storage, content, clock, receipts);
  auto report = rules.OperatorInspect("device-1");
  ASSERT_TRUE(report.Ok());
  // 1001000 is the starting 1000 AC plus the grant of 1000000. After 37 purchases the balance is
  // 997300, so 3700 is spent and 37 units should be there.
  const std::int64_t spent = 1001000 - report.Value->Balances.at("AC");
  int units = 0;
  // An item without a use count adds nothing to the sum.
  for (const auto& item : report.Value->Items) units += item.RemainingUses.value_or(0);
  EXPECT_GT(units, 0) << "the child made no purchase before it was killed";
  // Holds for whole purchases. A debit stored without its grant would leave `spent` 100 too high,
  // a grant without its debit 100 too low.
  EXPECT_EQ(spent, 100LL * units);
}

// Returns the raw bytes, for comparing a file before and after. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the file over a plain SQLite connection, past SqliteBackendStorage, to bring about
// states that the class itself would not leave. The storage must be closed first. A failed
// assertion here returns from this helper, not from the calling test.
void Sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A backend file holding a few hundred players, closed (so the WAL is folded
// into the file).
void MakeFullFile(const std::filesystem::path& file) {
  // Declared first and so destroyed last, after the rules that refer to it. Its destruction at the
  // end of the function closes the file, which callers need before they read, alter or copy the
  // bytes.
  SqliteBackendStorage storage(file);
  const BackendContent content = backendtest::SmallContent();
  const engine::ManualUtcClock clock(backendtest::TestStart);
  const ReceiptSigner receipts(backendtest::TestReceiptKey);
  BackendRules rules(storage, content, clock, receipts);
  // Creates device-0 to device-299. Other tests rely on the count of 300 and on the name device-7.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(rules.LoginWithCustomId({"device-" + std::to_string(i), true}).Ok());
}

TEST(SqliteStorageTest, ANewerDamagedOrForeignFileIsRefusedByNameAndLeftUntouched) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string expected;  // in the message, after the file's name
  };
  const Case cases[] = {
      {"a newer schema",
       [](const std::filesystem::path& file) {
         { SqliteBackendStorage storage(file); }
         Sql(file, "PRAGMA user_version = 99");
       },
       "schema version 99"},
      {"not a database",
       [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a'); },
       "not a database"},
      {"pages overwritten in the middle",
       [](const std::filesystem::path& file) {
         MakeFullFile(file);
         const auto size = std::filesystem::file_size(file);
         // With more than eight pages, the middle is at least four pages in. The two overwritten
         // pages therefore miss the header on the first page and end before the end of the file.
         ASSERT_GT(size, 8 * 4096u);
         // Opening for both reading and writing keeps the contents; opening for output alone would
         // cut the file to nothing.
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         // The integer division rounds the middle down to a page boundary: for 100000 bytes, 50000
         // / 4096 is 12, and writing starts at 49152.
         bytes.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
         bytes << std::string(2 * 4096, '\x5a');
       },
       "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDirectory directory;
    const auto file = directory.Path() / "backend.sqlite";
    c.make(file);
    // Read after the case has prepared the file and before the storage touches it, so the
    // comparison below covers just the attempt to open.
    const std::string before = ReadFile(file);
    try {
      SqliteBackendStorage storage(file);
      ADD_FAILURE() << "opened";
    } catch (const StorageError& error) {
      const std::string message = error.what();
      // The message has to carry the full path, so that whoever reads it knows which file was
      // refused.
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    // A refusal must not write: no repair, no migration and no new header.
    EXPECT_EQ(ReadFile(file), before);
  }
}

TEST(SqliteStorageTest, ProcessesOpeningANewFileAtOnceAllFindItWhole) {
  constexpr int Rounds = 10;
  constexpr int Processes = 6;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    testsupport::TempDirectory directory;
    const auto file = directory.Path() / "backend.sqlite";
    // A starting gate. Nothing is written to the pipe; the children block in read() until no
    // process holds its write end any more.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < Processes; ++i) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // A child inherits the write end too. If it kept its copy, the pipe would never reach its
        // end and the child would wait for itself.
        close(start[1]);
        char go = 0;
        (void)!read(start[0], &go, 1);  // returns when the parent closes its end: all start together
        try {
          SqliteBackendStorage storage(file);
          // Leaves with _exit so that the child does not run the test runner's exit handlers or
          // flush its copied buffers. Code 0 means the expected schema, 3 another version and 1 an
          // exception.
          _exit(storage.FileSchemaVersion() == SqliteBackendStorage::SchemaVersion ? 0 : 3);
        } catch (const std::exception& error) {
          std::fprintf(stderr, "%s\n", error.what());
          _exit(1);
        }
      }
      children.push_back(child);
    }
    close(start[0]);
    // Opens the gate: this was the last write end apart from copies that children are just about
    // to close.
    close(start[1]);
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      // Both parts are needed, since a child that crashed has no exit status to compare.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process could not open the new file";
    }
    SqliteBackendStorage storage(file);
    EXPECT_EQ(storage.IntegrityCheck(), "ok");
  }
}

TEST(SqliteStorageTest, AnOlderFileIsMigratedAndKeepsItsPlayers) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "backend.sqlite";
  MakeFullFile(file);
  // What the first schema version left: no advert counts, no idempotent answers, no held values.
  Sql(file,
      "DROP TABLE advert_rewards; DROP TABLE idempotent_answers; DROP TABLE held_values; PRAGMA user_version = 1;");
  // Opening is what migrates the file; the checks below find the dropped tables in place again.
  SqliteBackendStorage storage(file);
  EXPECT_EQ(storage.FileSchemaVersion(), SqliteBackendStorage::SchemaVersion);
  storage.Transaction([](IBackendTransaction& tx) {
    EXPECT_EQ(tx.Players().size(), 300u);
    const auto player = tx.FindPlayerByCustomId("device-7");
    ASSERT_TRUE(player.has_value());
    // A player without a row reads as 0, so migrated players need no entries of their own.
    EXPECT_EQ(tx.AdvertRewards(player->PlayerId, 1), 0);
    tx.SetAdvertRewards(player->PlayerId, 1, 2);
    EXPECT_EQ(tx.AdvertRewards(player->PlayerId, 1), 2);
    EXPECT_FALSE(tx.HeldValue(player->PlayerId, "drop:TERMINAL").has_value());
    tx.SetHeldValue(player->PlayerId, "drop:TERMINAL", 7);
    tx.SetHeldValue(player->PlayerId, "drop:TERMINAL", 9);
    // The second SetHeldValue replaces the first under the same key, so 9 is read and not 7.
    EXPECT_EQ(tx.HeldValue(player->PlayerId, "drop:TERMINAL"), 9);
  });
}

TEST(SqliteStorageTest, AReaderBesideTheOpenGameSeesItsLatestChanges) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "backend.sqlite";
  SqliteBackendStorage game(file);
  game.Transaction([](IBackendTransaction& tx) { tx.InsertPlayer(PlayerRecord{"p1", "device-1", {}, {}, 1, 0}); });
  // Opened between the two inserts while the game keeps its own connection, so p2 is committed
  // after the reader already exists. Seeing both players shows that the reader is not held to the
  // state at its opening.
  SqliteBackendStorage reader(file, SqliteBackendStorage::Access::ReadOnly);
  game.Transaction([](IBackendTransaction& tx) { tx.InsertPlayer(PlayerRecord{"p2", "device-2", {}, {}, 2, 0}); });
  reader.Transaction([](IBackendTransaction& tx) { EXPECT_EQ(tx.Players().size(), 2u); });
}

// Runs `work` in a child process that cannot write where root could: as
// root the child drops to the unprivileged "nobody" user first. Returns the
// child's exit code.
int AsUnprivileged(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    // The order matters: after setuid the process has lost the right to change its groups, so
    // those go first. Exit code 90 means that the change of user failed.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    // Stays 91 when `work` throws, which keeps an exception apart from the codes that `work`
    // returns.
    int code = 91;
    try {
      code = work();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal gives -1, which no exit code can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sorted because the order of a directory iteration is unspecified. It also shows side files that
// SQLite may put next to a database.
std::vector<std::string> Listing(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SqliteStorageTest, AReadOnlyCopyIsReadWithoutWritingAnything) {
  testsupport::TempDirectory directory;
  const auto copy = directory.Path() / "copy";
  std::filesystem::create_directories(copy);
  MakeFullFile(copy / "backend.sqlite");
  const std::string bytes = ReadFile(copy / "backend.sqlite");
  // The unprivileged user must be able to pass through the temporary directory to reach the copy.
  std::filesystem::permissions(directory.Path(), std::filesystem::perms(0755));
  std::filesystem::permissions(copy / "backend.sqlite", std::filesystem::perms(0444));
  // Without write permission on the directory no WAL or shared-memory file can be created beside
  // the database, so the storage has to read without them.
  std::filesystem::permissions(copy, std::filesystem::perms(0555));

  // The child reports through its exit code: 2 for a wrong player count, 3 for an accepted write,
  // 4 for an error that does not name the file, 0 when all is as expected.
  const int code = AsUnprivileged([&] {
    SqliteBackendStorage storage(copy / "backend.sqlite", SqliteBackendStorage::Access::ReadOnly);
    size_t players = 0;
    storage.Transaction([&](IBackendTransaction& tx) { players = tx.Players().size(); });
    if (players != 300) return 2;
    try {
      storage.Transaction([](IBackendTransaction& tx) { tx.SetBalance("someone", "AC", 1); });
      return 3;  // a read-only file took a write
    } catch (const StorageError& error) {
      return std::string(error.what()).find((copy / "backend.sqlite").string()) == std::string::npos ? 4 : 0;
    }
  });
  // Restored before the checks, so that the temporary directory can be removed again.
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Listing(copy), std::vector<std::string>{"backend.sqlite"});
  EXPECT_EQ(ReadFile(copy / "backend.sqlite"), bytes);

  // Nothing is created for a file that is not there.
  EXPECT_THROW(SqliteBackendStorage(directory.Path() / "missing.sqlite", SqliteBackendStorage::Access::ReadOnly),
               StorageError);
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "missing.sqlite"));
}

}  // namespace
