// SqliteBackendStorage: the backend's storage in one SQLite file.
//
// The schema is versioned (PRAGMA user_version) and created or migrated when
// the file is opened; a file written by a newer version is refused rather
// than guessed at. The journal is in WAL mode, so a process killed at any
// moment leaves either the whole of a transaction or none of it. Every
// transaction starts with BEGIN IMMEDIATE (the write lock is taken up front,
// so two processes on one file never deadlock half-way) and waits for a busy
// file with retries. Every statement binds its values; no text from a
// request ever becomes SQL.
#pragma once

#include <filesystem>
#include <memory>

#include "backend/IBackendStorage.h"

struct sqlite3;

class SqliteBackendStorage final : public IBackendStorage {
 public:
  static constexpr int SchemaVersion = 1;

  // Opens (creating when missing) and migrates; throws StorageError.
  explicit SqliteBackendStorage(const std::filesystem::path& file);
  ~SqliteBackendStorage() override;
  SqliteBackendStorage(const SqliteBackendStorage&) = delete;
  SqliteBackendStorage& operator=(const SqliteBackendStorage&) = delete;

  void Transaction(const std::function<void(IBackendTransaction&)>& work) override;

  int FileSchemaVersion() const;
  // Runs SQLite's own consistency check; "ok" when the file is sound.
  std::string IntegrityCheck() const;

 private:
  class SqliteTransaction;
  void Migrate();
  void Execute(const char* sql) const;

  sqlite3* db_ = nullptr;
};
