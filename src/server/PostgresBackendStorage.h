// PostgresBackendStorage: the backend's storage in a PostgreSQL database,
// for several server processes that share one database.
//
// Every rule is one transaction that first locks the player's row (the
// rules call LockPlayer before they read), so two processes changing one
// balance at once take turns and never lose an update; READ COMMITTED
// lets the one that waited read what the other committed. A transaction
// that meets a deadlock or a unique key another stored at the same moment
// is run again from the start (a few times, then it fails). The
// connections come from a pool; a connection the database dropped is
// thrown away and the next transaction opens a new one, so a database that
// was down is used again without a restart.
//
// The schema is numbered like the SQLite file's and migrated at start under
// an advisory lock, so two servers starting at once migrate it once; a
// database migrated by a newer server is refused.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/IBackendStorage.h"

class PostgresBackendStorage final : public IBackendStorage {
 public:
  static constexpr int SchemaVersion = 4;

  // Connects, checks and migrates; throws StorageError naming the database.
  PostgresBackendStorage(std::string url, int poolSize);
  ~PostgresBackendStorage() override;

  void Transaction(const std::function<void(IBackendTransaction&)>& work) override;
  void Read(const std::function<void(IBackendTransaction&)>& work) override;

  int DatabaseSchemaVersion();

 private:
  class PgTransaction;
  struct Connection;
  std::unique_ptr<Connection> Acquire();
  void Release(std::unique_ptr<Connection> connection);
  // `work` on a pooled connection in a Tx (a transaction or none), run again
  // after a conflict the database refused.
  template <class Tx>
  void Run(const std::function<void(IBackendTransaction&)>& work);
  void Migrate();

  std::string url_;
  std::string name_;  // the URL without a password, for messages
  int poolSize_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int open_ = 0;  // connections out of the pool or in it
};
