// The embedded client: calls run on the backend's worker in call order and
// answer on the main thread on a later frame; a file another process holds
// locked only delays the answers; an expired session is renewed once; the
// same file serves the same player on the next run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>

#include "backend/EmbeddedBackend.h"
#include "engine/log/Log.h"
#include "support/TestGame.h"

namespace {

// Each test gets its own directory, loop and clock, while backends opened within one test share
// the same file, so opening twice stands for two runs of the game. A backend is a local of the
// test body, so it is destroyed before these members.
class EmbeddedBackendTest : public ::testing::Test {
 protected:
  std::unique_ptr<EmbeddedBackend> Open(bool offline = false, BackendLimits limits = {}) {
    EmbeddedBackendSettings settings;
    settings.databaseFile = File();
    settings.contentDirectory = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content" / "Backend";
    settings.receiptKey = "embedded-test-key-0123456789";
    settings.offline = offline;
    settings.limits = limits;
    return std::make_unique<EmbeddedBackend>(loop, clock, settings);
  }

  std::filesystem::path File() const { return directory.Path() / "backend.sqlite"; }

  // Runs frames until `done` holds (at most `maxFrames`), each after the
  // worker has posted the answers to the calls made so far.
  bool FramesUntil(EmbeddedBackend& backend, const std::function<bool()>& done, int maxFrames = 10) {
    // Waiting for the worker before each frame makes the result depend on the number of frames and
    // not on the speed of the machine.
    return testsupport::RunFramesUntil(loop, done, maxFrames, [&] { backend.WaitUntilIdle(); });
  }

  // A failed ASSERT leaves only this helper, so the calling test goes on after it. On a login
  // error `done` stays false, so the report comes first and the wait then fails too.
  void LogIn(EmbeddedBackend& backend) {
    bool done = false;
    backend.LoginWithCustomId(
        {"device", true}, [&](const LoginResult&) { done = true; },
        [&](const BackendError& e) { ADD_FAILURE() << e.ErrorReport; });
    ASSERT_TRUE(FramesUntil(backend, [&] { return done; }));
  }

  testsupport::TempDirectory directory;
  engine::FrameLoop loop;
  // Time stands still unless a test calls Advance, so a session's age is exactly what the test
  // makes it.
  engine::ManualUtcClock clock{engine::UnixEpochTicks + 1'700'000'000LL * engine::TicksPerSecond};
};

// Another process's write transaction on the backend file, held until released.
class WriteLock final {
 public:
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
  // write. SQLite keeps locks per connection, so this second connection blocks the backend's
  // writes although both live in one process.
  explicit WriteLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~WriteLock() { Release(); }
  // The null check lets a test release early and the destructor run afterwards without closing
  // twice. The rollback leaves the data as it was.
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(EmbeddedBackendTest, AnswersArriveOnTheMainThreadOnALaterFrameInCallOrder) {
  auto backend = Open();
  ASSERT_TRUE(backend->IsAvailable()) << backend->UnavailableReason();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> order;
  bool onMainThread = true;
  backend->LoginWithCustomId(
      {"device", true},
      [&](const LoginResult&) {
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        order.push_back("login");
      },
      [&](const BackendError& e) { order.push_back("login error " + e.ErrorReport); });
  // Sent without waiting for the login's answer: the worker runs calls in order, so the login has
  // finished by the time this one starts.
  backend->GetUserInventory(
      {},
      [&](const GetUserInventoryResult& r) {
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        order.push_back("inventory " + std::to_string(r.VirtualCurrency.at("EN")));
      },
      [&](const BackendError& e) { order.push_back("inventory error " + e.ErrorReport); });
  // With the worker idle, an empty `order` shows that finished answers are held for a frame, not
  // merely that the work is still under way.
  backend->WaitUntilIdle();
  EXPECT_TRUE(order.empty()) << "an answer ran outside a frame";
  // Errors are pushed too, so a failed call also ends the wait and then shows up by its text in
  // the comparison.
  ASSERT_TRUE(FramesUntil(*backend, [&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"login", "inventory 5"}));
  EXPECT_TRUE(onMainThread);
}

TEST_F(EmbeddedBackendTest, AFileLockedByAnotherProcessDelaysTheAnswerButNotTheFrames) {
  auto backend = Open();
  ASSERT_TRUE(backend->IsAvailable()) << backend->UnavailableReason();
  LogIn(*backend);
  // Taken only after the login has been answered, so the add is the one call that meets the lock.
  // Being declared after `backend`, it is also destroyed first, which frees the file before the
  // backend shuts down if an assertion ends the test early.
  WriteLock lock(File());
  std::optional<ModifyUserVirtualCurrencyResult> added;
  std::optional<BackendError> error;
  backend->AddUserVirtualCurrency(
      {"AC", 50}, [&](const ModifyUserVirtualCurrencyResult& r) { added = r; },
      [&](const BackendError& e) { error = e; });
  // Were the call run inside a frame, the first frame would wait out the
  // storage's busy retries and then answer with a failure.
  testsupport::RunFrames(loop, 5);
  // The frames above must not wait for the worker as FramesUntil does, because the worker cannot
  // finish while this test holds the lock.
  EXPECT_FALSE(added.has_value());
  EXPECT_FALSE(error.has_value()) << error->ErrorReport;
  lock.Release();
  ASSERT_TRUE(FramesUntil(*backend, [&] { return added || error; }));
  // The message is evaluated only on failure, and then `error` is set, since the wait above ended
  // with one of the two.
  ASSERT_TRUE(added.has_value()) << error->ErrorReport;
  EXPECT_EQ(added->Balance, 1000 + 50);
}

TEST_F(EmbeddedBackendTest, AnExpiredSessionLogsInAgainOnceAndRepeatsTheCall) {
  struct Case {
    const char* name;
    engine::UtcTicks sessionLifetime;
    engine::UtcTicks later;     // from the login to the call
    BackendErrorCode expected;  // None: the call succeeds
    int sessionsAfter;          // rows left in the file: the logins that happened
  };
  const Case cases[] = {
      // The first session is gone (expired) and the renewed one answers.
      {"a game left open for a day", 24 * engine::TicksPerHour, 25 * engine::TicksPerHour, BackendErrorCode::None, 1},
      // Every session is born expired: one renewal, then the error is the answer.
      {"a renewal that expires too", 0, 0, BackendErrorCode::SessionExpired, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file for each case keeps sessions of the previous one out of the row count. The clock
    // is not set back, which does no harm because only the time since the login matters.
    std::filesystem::remove(File());
    BackendLimits limits;
    limits.SessionLifetime = c.sessionLifetime;
    auto backend = Open(false, limits);
    LogIn(*backend);
    clock.Advance(c.later);
    std::vector<std::string> answers;
    backend->GetUserInventory(
        {}, [&](const GetUserInventoryResult&) { answers.push_back("inventory"); },
        [&](const BackendError& e) { answers.push_back("error " + std::to_string(e.ErrorCode)); });
    ASSERT_TRUE(FramesUntil(*backend, [&] { return !answers.empty(); }));
    // Extra frames give a second answer the chance to arrive, which would make the vector longer
    // than the one expected entry.
    testsupport::RunFrames(loop, 2);
    const std::string expected =
        c.expected == BackendErrorCode::None ? "inventory" : "error " + std::to_string(static_cast<int>(c.expected));
    EXPECT_EQ(answers, std::vector<std::string>{expected});
    backend.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sessions", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), c.sessionsAfter);
    // The statement has to be finalized first, as sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(count);
    sqlite3_close(db);
  }
}

TEST_F(EmbeddedBackendTest, TheSamePlayerAndBalancesAreFoundOnTheNextRun) {
  std::string playerId;
  {
    auto backend = Open();
    backend->LoginWithCustomId({"device", true}, [&](const LoginResult& r) { playerId = r.PlayerId; }, {});
    backend->AddUserVirtualCurrency({"AC", 321}, {}, {});
    // The condition names only the login, but the wait for an idle worker covers the add as well,
    // so both are done before the block destroys this backend.
    FramesUntil(*backend, [&] { return !playerId.empty(); });
  }
  auto backend = Open();
  std::string again;
  int coins = 0;
  backend->LoginWithCustomId({"device", false}, [&](const LoginResult& r) { again = r.PlayerId; }, {});
  backend->GetUserInventory({}, [&](const GetUserInventoryResult& r) { coins = r.VirtualCurrency.at("AC"); }, {});
  // Zero means no answer yet. The inventory was asked for last, so `again` has been filled by then
  // if the login succeeded.
  FramesUntil(*backend, [&] { return coins != 0; });
  // Without this check two failed logins would compare as equal empty ids.
  EXPECT_FALSE(playerId.empty());
  EXPECT_EQ(again, playerId);
  EXPECT_EQ(coins, 1000 + 321);
}

TEST_F(EmbeddedBackendTest, OfflineOrBrokenStorageFailsEveryCallWithAClearError) {
  auto offline = Open(true);
  std::optional<BackendError> error;
  offline->LoginWithCustomId(
      {"device", true}, [](const LoginResult&) { FAIL() << "offline login succeeded"; },
      [&](const BackendError& e) { error = e; });
  FramesUntil(*offline, [&] { return error.has_value(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Code(), BackendErrorCode::ServiceUnavailable);
  EXPECT_NE(error->ErrorReport.find("LoginWithCustomId"), std::string::npos);
  offline.reset();

  std::filesystem::remove(File());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // backend opens the file.
  std::ofstream(File()) << "this is not a database, but it is the player's file";
  // Must exist before Open, since the error is logged while the backend starts.
  engine::CapturingLogSink log;
  auto broken = Open();
  EXPECT_FALSE(broken->IsAvailable());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the embedded backend cannot start"));
  EXPECT_NE(broken->UnavailableReason().find(File().string()), std::string::npos) << broken->UnavailableReason();
  // Clears the offline answer; otherwise the next wait would end at once and the checks would pass
  // on the old error.
  error.reset();
  broken->GetCatalogItems({"live"}, {}, [&](const BackendError& e) { error = e; });
  FramesUntil(*broken, [&] { return error.has_value(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Code(), BackendErrorCode::ServiceUnavailable);
  std::ifstream in(File());
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "this is not a database, but it is the player's file");
}

TEST_F(EmbeddedBackendTest, ACompletionAfterTheBackendIsGoneDoesNothing) {
  auto backend = Open();
  bool called = false;
  backend->LoginWithCustomId(
      {"device", true}, [&](const LoginResult&) { called = true; }, [&](const BackendError&) { called = true; });
  // No wait comes before this, so the worker may have got any distance with the login. The frame
  // that follows would run a completion still queued in the loop.
  backend.reset();
  loop.RunFrame();
  EXPECT_FALSE(called);
}

}  // namespace
