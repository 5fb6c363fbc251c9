// The WAL folded into the file by a thread of its own while commits go on.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "backend/SqliteBackendStorage.h"
#include "support/TestGame.h"

namespace {

const SqliteStorageSettings InBackground{true};

void AddPlayer(IBackendStorage& storage, const std::string& id) {
  storage.Transaction([&](IBackendTransaction& tx) {
    tx.InsertPlayer(PlayerRecord{id, "device-" + id, {}, {}, 1, 0});
  });
}

std::size_t PlayersIn(const std::filesystem::path& file) {
  SqliteBackendStorage storage(file);
  std::size_t players = 0;
  storage.Transaction([&](IBackendTransaction& tx) { players = tx.Players().size(); });
  return players;
}

// Waits for the thread, which wakes on a commit past the WAL's limit; the bound only keeps a fault from hanging.
void AwaitCheckpoint(const SqliteBackendStorage& storage) {
  for (int wait = 0; wait < 1000 && storage.BackgroundCheckpoints() == 0; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(SqliteCheckpointerTest, TheThreadFoldsTheWalIntoTheFile) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "server.sqlite";
  constexpr int Players = 3000;  // a few thousand WAL pages
  {
    SqliteBackendStorage storage(file, SqliteBackendStorage::Access::ReadWrite, InBackground);
    for (int i = 0; i < Players; ++i) AddPlayer(storage, "p" + std::to_string(i));
    AwaitCheckpoint(storage);
    EXPECT_GT(storage.BackgroundCheckpoints(), 0);
    // The commits left the WAL to the thread; what it copied is in the file itself.
    EXPECT_GT(std::filesystem::file_size(file), 64u * 1024);
    EXPECT_EQ(storage.IntegrityCheck(), "ok");
  }
  EXPECT_EQ(PlayersIn(file), static_cast<std::size_t>(Players));
}

TEST(SqliteCheckpointerTest, WritersOnManyThreadsKeepEveryCommitAcrossCheckpoints) {
  testsupport::TempDirectory directory;
  const auto file = directory.Path() / "server.sqlite";
  constexpr int Threads = 8, Adds = 400;
  {
    SqliteBackendStorage storage(file, SqliteBackendStorage::Access::ReadWrite, InBackground);
    AddPlayer(storage, "p");
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < Adds; ++i) {
          storage.Transaction([&](IBackendTransaction& tx) {
            tx.SetBalance("p", "AC", tx.Balance("p", "AC") + 1);
            tx.SetUserData("p", "t" + std::to_string(t) + "-" + std::to_string(i), std::string(200, 'x'), i);
          });
        }
      });
    }
    for (auto& thread : threads) thread.join();
    AwaitCheckpoint(storage);
    EXPECT_GT(storage.BackgroundCheckpoints(), 0);
  }
  SqliteBackendStorage reopened(file);
  reopened.Transaction([&](IBackendTransaction& tx) {
    EXPECT_EQ(tx.Balance("p", "AC"), Threads * Adds);
    EXPECT_EQ(tx.UserData("p").size(), static_cast<std::size_t>(Threads * Adds));
  });
  EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

}  // namespace
