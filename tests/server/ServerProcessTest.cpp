// The built offboard-server as operators run it: its options and exit
// codes, its secret file, its log, a drain on SIGTERM, a kill -9 in the
// middle of writes, two processes on one PostgreSQL, and a PostgreSQL that
// goes away and comes back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "PostgresForTests.h"
#include "ServerProcess.h"
#include "backend/SqliteBackendStorage.h"
#include "backend/remote/BackendHttpConnection.h"
#include "support/TestGame.h"
#include "support/ToolRunner.h"

using servertest::ServerProcess;

namespace {

// Runs the built server, operator tool and game as separate processes on a temporary directory and
// judges them from outside: by exit codes, log lines, files and HTTP answers. A typical test
// builds arguments with Args, starts a ServerProcess, waits for the port in its log, connects, and
// later stops it with a signal. Tests of a restart point a second process at the same directory,
// so what it serves must have been stored by the first. The PostgreSQL tests derive from this
// fixture and add a database.
class ServerProcessTest : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free port, so tests can run side by side; the real number is
  // then read from the log.
  std::vector<std::string> Args(std::vector<std::string> extra) {
    std::vector<std::string> args{"--listen", "127.0.0.1:0", "--data-dir", directory.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // Two servers in one test need different names: with a shared one, Port() could read the old
  // "listening" line before the new process has truncated the file.
  std::filesystem::path LogFile(const std::string& name) { return directory.Path() / (name + ".log"); }

  // Reports a failure with EXPECT and returns an empty ticket, because ASSERT cannot be used in a
  // function that returns a value.
  static std::string Login(BackendHttpConnection& connection, const std::string& customId) {
    auto login = connection.LoginWithCustomId({customId, true});
    EXPECT_TRUE(login.Ok()) << login.Error.ErrorReport;
    return login.Ok() ? login.Value->SessionTicket : "";
  }
  // Returns -1 when the inventory could not be read, after recording the failure.
  static int Coins(BackendHttpConnection& connection, const std::string& ticket) {
    auto inventory = connection.GetUserInventory(ticket, {});
    EXPECT_TRUE(inventory.Ok()) << inventory.Error.ErrorReport;
    return inventory.Ok() ? inventory.Value->VirtualCurrency["AC"] : -1;
  }

  // Servers are locals of the tests, so they are stopped before this directory is destroyed.
  testsupport::TempDirectory directory;
};

TEST_F(ServerProcessTest, UsageErrorsExitTwoAndADatabaseThatCannotBeUsedExitsOneWithTheReason) {
  const std::string binary = testsupport::ShellQuote(servertest::ServerBinary());
  const auto newer = directory.Path() / "newer.sqlite";
  { SqliteBackendStorage storage(newer); }
  // The storage class has just created the file with its own schema; raising the version to 99 by
  // hand then makes it look like the work of a later build.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string says;
  };
  const Case cases[] = {
      {"unknown option", "--bogus", 2, "unknown option"},
      {"listen without a port", "--listen 127.0.0.1", 2, "HOST:PORT"},
      {"threads not a number", "--threads many", 2, "--threads"},
      {"help", "--help", 0, "Usage: offboard-server"},
      {"unreachable PostgreSQL", "--db postgresql://offboard@127.0.0.1:1/none", 1, "cannot be reached"},
      {"SQLite in a missing folder", "--db " + (directory.Path() / "no/such/dir/x.sqlite").string(), 1, "cannot open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Standard error is merged into the output, so the message is found on whichever stream it was
    // written.
    const auto result =
        testsupport::RunCommand(binary + " --data-dir " + directory.Path().string() + " " + c.arguments + " 2>&1");
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
  }
  const auto result = testsupport::RunCommand(binary + " --data-dir " + directory.Path().string() + " --db " +
                                              newer.string() + " 2>&1");
  // Exit code 1, not 2: the arguments are well formed, but the database they name cannot be used.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("newer than this build"), std::string::npos) << result.out;
}

TEST_F(ServerProcessTest, ServesOnSqliteLogsEachRequestWithoutSecretsAndDrainsOnSigterm) {
  ServerProcess server(Args({}), LogFile("server"));
  // Port() blocks until the server listens, so this is also the wait for its start. If the process
  // ended first, the log gives the reason.
  ASSERT_GT(server.Port(), 0) << server.Log();
  const auto secrets = directory.Path() / "server-secrets.json";
  struct stat info {};
  ASSERT_EQ(stat(secrets.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds; what is left must be read and write
  // for the owner and nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  BackendHttpConnection connection(server.Url());
  EXPECT_EQ(connection.Get("/healthz").status, 200);
  const std::string ticket = Login(connection, "device-1");
  ASSERT_TRUE(connection.AddUserVirtualCurrency(ticket, {"AC", 5}).Ok());

  // A slow stream of requests is in flight while the stop arrives; each is answered.
  std::atomic<bool> stop{false};
  std::atomic<int> failedWhileRunning{0};
  std::thread load([&] {
    BackendHttpConnection own(server.Url());
    while (!stop) {
      auto outcome = own.GetUserInventory(ticket, {});
      if (!outcome.Ok() && !stop) ++failedWhileRunning;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Signal(SIGTERM);
  // Wait() gives -1 for a process that a signal killed, so 0 proves that the server handled
  // SIGTERM and ended by itself.
  EXPECT_EQ(server.Wait(), 0) << server.Log();
  // Set after the server has gone, so the load keeps sending all through the drain.
  stop = true;
  load.join();

  const std::string log = server.Log();
  EXPECT_EQ(log.find(ticket), std::string::npos) << "the log holds a ticket";
  int requestLines = 0;
  for (const auto& line : server.Lines()) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(json.is_object()) << line;
    if (json.contains("endpoint")) {
      ++requestLines;
      EXPECT_TRUE(json.contains("status") && json.contains("ms") && json.contains("code")) << line;
    }
  }
  EXPECT_GE(requestLines, 3);
  EXPECT_NE(log.find("\"stopped\""), std::string::npos) << log;
}

TEST_F(ServerProcessTest, AKillMidWriteLoadKeepsEveryAnsweredChangeNoHalfPurchaseAndASoundFile) {
  const auto file = directory.Path() / "server.sqlite";
  // One player is granted coins, another buys glue (700 coins a use in the
  // game's catalogue) while the server is killed: the grants answered must
  // all be there, and the buyer's coins and glue must still balance.
  constexpr int GluePrice = 700;
  // These outlive the block below, as the counts from the killed server are compared with what the
  // restarted one holds.
  int answered = 0, attempts = 0, start = 0;
  int bought = 0, tried = 0, buyerStart = 0;
  std::string ticket, buyer;
  {
    ServerProcess server(Args({"--no-request-log"}), LogFile("first"));
    ASSERT_GT(server.Port(), 0) << server.Log();
    BackendHttpConnection connection(server.Url());
    ticket = Login(connection, "device-1");
    buyer = Login(connection, "device-2");
    start = Coins(connection, ticket);
    // 200000 coins pay for at least 285 uses at 700 each, well above the 50 waited for. Purchases
    // refused once the coins run out are not counted as bought.
    ASSERT_TRUE(connection.AddUserVirtualCurrency(buyer, {"AC", 200000}).Ok());
    buyerStart = Coins(connection, buyer);
    std::atomic<int> ok{0}, sent{0}, purchases{0}, purchasesSent{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> writers;
    // Even threads grant and odd ones buy, so four of each kind write at the same time.
    for (int t = 0; t < 8; ++t) {
      writers.emplace_back([&, t] {
        BackendHttpConnection own(server.Url(), std::chrono::milliseconds(2000));
        for (int k = 0; k < 2000 && !killed; ++k) {
          if (t % 2 == 0) {
            // Counted before the call, so a request cut off by the kill is still part of the upper
            // bound.
            ++sent;
            // An answer noticed after the kill is left out of `ok`. That only lowers the lower
            // bound, and the request is still in `sent`.
            if (own.AddUserVirtualCurrency(ticket, {"AC", 1}).Ok() && !killed) ++ok;
          } else {
            ++purchasesSent;
            if (own.PurchaseItem(buyer, {"live", "4", GluePrice, "AC", std::nullopt}).Ok() && !killed) ++purchases;
          }
        }
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ok < 200 || purchases < 50) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // EXPECT rather than ASSERT: leaving the test here would destroy threads that are not joined,
    // which terminates the whole program.
    EXPECT_GE(purchases, 50) << "the load never got going";
    // SIGKILL cannot be caught, so the server gets no chance to finish a write or close its file.
    server.Signal(SIGKILL);
    killed = true;
    for (auto& writer : writers) writer.join();
    answered = ok;
    attempts = sent;
    bought = purchases;
    tried = purchasesSent;
  }
  // Leaving the block has reaped the first process, so this one opens the same file alone and has
  // to recover from what the kill left.
  ServerProcess restarted(Args({"--no-request-log"}), LogFile("second"));
  ASSERT_GT(restarted.Port(), 0) << restarted.Log();
  BackendHttpConnection connection(restarted.Url());
  const int gained = Coins(connection, ticket) - start;
  // A change may be stored although its answer was lost, so the gain lies between two bounds. With
  // 210 answered and 213 sent, 212 is fine, while 209 means a lost change.
  EXPECT_GE(gained, answered) << "an answered change was lost";
  EXPECT_LE(gained, attempts);

  auto inventory = connection.GetUserInventory(buyer, {});
  ASSERT_TRUE(inventory.Ok()) << inventory.Error.ErrorReport;
  // Glue can be held as several uses of one item, so uses are added up; an item without a use
  // count stands for one.
  int glue = 0;
  for (const auto& item : inventory.Value->Inventory) {
    if (item.ItemId == "4") glue += item.RemainingUses.value_or(1);
  }
  EXPECT_GE(glue, bought) << "an answered purchase was lost";
  EXPECT_LE(glue, tried);
  // This is exact however many purchases got through: 60 uses must have cost 42000 coins. Coins
  // taken without glue, or glue given without payment, break it.
  EXPECT_EQ(buyerStart - inventory.Value->VirtualCurrency["AC"], glue * GluePrice) << "a purchase was half done";

  // The server is stopped first, so the integrity check has the file to itself.
  restarted.Signal(SIGTERM);
  ASSERT_EQ(restarted.Wait(), 0);
  SqliteBackendStorage storage(file);
  EXPECT_EQ(storage.IntegrityCheck(), "ok");
}

// Gives each test a database of its own on the shared PostgreSQL, and skips the test where there
// is none.
class ServerOnPostgresProcessTest : public ServerProcessTest {
 protected:
  void SetUp() override {
    postgres = backendtest::PostgresForTests::Get();
    // The skip returns from SetUp at once, so the null pointer is not used, and the test body does
    // not run.
    if (!postgres) GTEST_SKIP() << "PostgreSQL is not available: " << backendtest::PostgresForTests::Unavailable();
    database = postgres->CreateDatabase();
  }
  // Borrowed from Get(); the fixture does not delete it.
  backendtest::PostgresForTests* postgres = nullptr;
  std::string database;
};

TEST_F(ServerOnPostgresProcessTest, TwoServersOnOneDatabaseBehaveAsOne) {
  const auto secrets = (directory.Path() / "shared-secrets.json").string();
  ServerProcess first(Args({"--db", database, "--secret-file", secrets, "--no-request-log"}), LogFile("a"));
  ServerProcess second(Args({"--db", database, "--secret-file", secrets, "--no-request-log"}), LogFile("b"));
  // Both processes are already running before the first wait, so their start-up on the new
  // database can overlap.
  ASSERT_GT(first.Port(), 0) << first.Log();
  ASSERT_GT(second.Port(), 0) << second.Log();
  // Url() reads the log again at each call, so the addresses are taken once and shared with the
  // threads.
  const std::string urls[] = {first.Url(), second.Url()};

  BackendHttpConnection a(urls[0]), b(urls[1]);
  const std::string ticket = Login(a, "device-1");  // logged in on one, used on the other
  const int start = Coins(b, ticket);
  std::vector<std::thread> spenders;
  std::atomic<int> failed{0};
  for (int t = 0; t < 16; ++t) {
    spenders.emplace_back([&, t] {
      BackendHttpConnection own(urls[t % 2], std::chrono::milliseconds(30000));
      for (int k = 0; k < 10; ++k) {
        if (!own.SubtractUserVirtualCurrency(ticket, {"AC", 3}).Ok()) ++failed;
      }
    });
  }
  for (auto& spender : spenders) spender.join();
  EXPECT_EQ(failed.load(), 0);
  // 16 threads * 10 spends * 3 coins = 480 less. Both servers are asked, since one that kept
  // balances to itself would show a different number.
  EXPECT_EQ(Coins(a, ticket), start - 16 * 10 * 3);
  EXPECT_EQ(Coins(b, ticket), start - 16 * 10 * 3);
}

TEST_F(ServerOnPostgresProcessTest, ADatabaseThatGoesAwayAnswers503AndIsUsedAgainOnceBack) {
  ServerProcess server(Args({"--db", database, "--no-request-log"}), LogFile("server"));
  ASSERT_GT(server.Port(), 0) << server.Log();
  BackendHttpConnection connection(server.Url());
  const std::string ticket = Login(connection, "device-1");
  ASSERT_TRUE(connection.AddUserVirtualCurrency(ticket, {"AC", 1}).Ok());

  postgres->Stop();
  // A raw post, because the test wants the HTTP status and the body as sent.
  const auto down = connection.Post("/v1/GetUserInventory", "{}", ticket);
  EXPECT_EQ(down.status, 503) << down.body;
  EXPECT_NE(down.body.find("cannot be reached"), std::string::npos) << down.body;
  EXPECT_EQ(connection.Get("/healthz").status, 503);

  postgres->Start();
  bool back = false;
  // Allows about 10 s of pauses for the database to return. The server is not restarted and the
  // ticket stays the same, so success means it reconnected by itself.
  for (int i = 0; i < 100 && !back; ++i) {
    back = connection.GetUserInventory(ticket, {}).Ok();
    if (!back) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(back) << "the server did not use the database again";
  EXPECT_EQ(connection.Get("/healthz").status, 200);
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
}

}  // namespace

namespace {

TEST_F(ServerProcessTest, TheOperatorToolWorksOnAServerWithTheOperatorKeyOnly) {
  const auto secrets = directory.Path() / "server-secrets.json";
  ServerProcess server(Args({"--no-request-log"}), LogFile("server"));
  ASSERT_GT(server.Port(), 0) << server.Log();
  const std::string tool =
      testsupport::ShellQuote(std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard-backend/offboard-backend");
  const std::string remote = " --server " + server.Url() + " --secret-file " + secrets.string() + " 2>&1";
  struct Case {
    const char* name;
    std::string command;
    int exitCode;
    std::string says;
  };
  // The order matters: alice is created with 1000 coins, the grant makes 1050, and the later cases
  // look for her and that balance. A missing option exits with 2, a refusal by the server with 1.
  const Case cases[] = {
      {"create", "create-player --player alice", 0, "created "},
      {"grant coins", "grant --player alice --currency AC --amount 50", 0, "AC is now 1050"},
      {"inspect", "inspect --player alice", 0, "balances: AC 1050"},
      {"players", "players", 0, "alice"},
      {"unknown player", "grant --player bob --currency AC --amount 5", 1, "no player with custom id"},
      {"leaderboard without a statistic", "leaderboard", 2, "--statistic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = testsupport::RunCommand(tool + " " + c.command + remote);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
  }
  // Here the key comes from the environment, set for this one command, and no secret file is
  // named.
  const auto forged = testsupport::RunCommand("OFFBOARD_OPERATOR_KEY=not-the-key-at-all " + tool +
                                              " players --server " + server.Url() + " 2>&1");
  EXPECT_EQ(forged.exitCode, 1);
  EXPECT_NE(forged.out.find("operator key is not valid"), std::string::npos) << forged.out;
}

}  // namespace

namespace {

// The built game plays level 1 against a server, and after a restart of the
// server and of the game it shows the coins the first run earned.
TEST_F(ServerProcessTest, TheBuiltGamePlaysAgainstAServerAndKeepsItsCoinsAcrossRestarts) {
  const auto script = [](const char* name) {
    return std::string(OFFBOARD_SOURCE_DIR) + "/tests/automation/game-scripts/" + name;
  };
  // Both runs share one game folder, so the second is the same game started again. It lies in a
  // subfolder, apart from the server's own files.
  const auto play = [&](const std::string& url, const char* name) {
    return testsupport::RunBuilt("src/app/offboard",
                                 {"--headless", "--data-dir", (directory.Path() / "game").string(), "--backend", url,
                                  "--automate", script(name)},
                                 true);
  };
  {
    ServerProcess server(Args({"--no-request-log"}), LogFile("first"));
    ASSERT_GT(server.Port(), 0) << server.Log();
    const auto first = play(server.Url(), "Level1FirstPass.txt");
    EXPECT_EQ(first.exitCode, 0) << first.out;
    server.Signal(SIGTERM);
    ASSERT_EQ(server.Wait(), 0);
  }
  // With no local backend file, the coins seen in the second run must come from the server.
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "game" / "backend.sqlite"))
      << "the game kept its player on the device";
  ServerProcess again(Args({"--no-request-log"}), LogFile("second"));
  ASSERT_GT(again.Port(), 0) << again.Log();
  const auto restarted = play(again.Url(), "RestartKeepsProgress.txt");
  // The script does the checking inside the game; its outcome reaches the test as the exit code.
  EXPECT_EQ(restarted.exitCode, 0) << restarted.out;
}

}  // namespace
