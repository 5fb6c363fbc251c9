// SqliteBackendStorage: the backend's storage in one SQLite file.
//
// The schema is versioned (PRAGMA user_version) and created or migrated when
// the file is opened, in one transaction under the write lock, so two
// processes opening a new file at once both find it whole; a file written by
// a newer version is refused rather than guessed at, and so is a file that
// fails SQLite's quick integrity check. Every error names the file. The journal is in WAL mode, so a process killed at
// any moment leaves either the whole of a transaction or none of it. Every transaction starts with BEGIN IMMEDIATE (the
// write lock is taken up front, so two processes on one file never deadlock half-way) and waits for a busy file with
// retries. Every statement binds its values; no text from a request ever becomes SQL.
//
// A server hands the WAL's checkpoints to a thread of their own
// (SqliteCheckpointer), so that no request waits for them.
//
// Opened ReadOnly (the operator's inspecting commands) the file is never
// created, migrated or written, not even its WAL index when it cannot be
// (a read-only copy).
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "backend/IBackendStorage.h"
#include "backend/SqliteCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

// How the file is looked after; the defaults suit one game on one device.
struct SqliteStorageSettings {
  bool checkpointInBackground = false;  // the WAL's checkpoints on a thread of their own, never in a commit
};

class SqliteBackendStorage final : public IBackendStorage {
 public:
  static constexpr int SchemaVersion = 4;

  enum class Access { ReadWrite, ReadOnly };

  // ReadWrite opens (creating when missing) and migrates; ReadOnly opens an
  // existing file as it is. Throws StorageError.
  explicit SqliteBackendStorage(const std::filesystem::path& file, Access access = Access::ReadWrite,
                                SqliteStorageSettings settings = {});
  ~SqliteBackendStorage() override;
  SqliteBackendStorage(const SqliteBackendStorage&) = delete;
  SqliteBackendStorage& operator=(const SqliteBackendStorage&) = delete;

  void Transaction(const std::function<void(IBackendTransaction&)>& work) override;

  int FileSchemaVersion() const;
  // Checkpoints the background thread has run (0 without one).
  int BackgroundCheckpoints() const;
  // Runs SQLite's own consistency check; "ok" when the file is sound.
  std::string IntegrityCheck() const;

 private:
  class SqliteTransaction;
  void Open(const std::string& uri, int flags);
  void OpenReadOnly(const std::filesystem::path& file);
  int FirstRead() const;  // the SQLite result of a first small read
  void SwitchToWal();
  void CheckIntegrity() const;
  void Migrate();
  void Execute(const char* sql) const;
  void Close();

  std::string file_;
  Access access_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;  // the connection's, by their text
  std::mutex mutex_;                                           // held through each transaction
  std::unique_ptr<SqliteCheckpointer> checkpointer_;
};
