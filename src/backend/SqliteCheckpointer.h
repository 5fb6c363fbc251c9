// SqliteCheckpointer: folds a WAL file back into its database on a thread
// of its own, so that no commit waits for it.
//
// Left to itself SQLite checkpoints inside the commit that takes the WAL
// past its limit, with the file's write lock held, and that checkpoint
// waits for the disk twice (the WAL, then the database): every request
// behind that commit waits as long. Watched, the writer's commits only
// count the WAL's pages; past the limit they wake this thread, which
// checkpoints passively on its own connection: it copies what no reader
// still needs and never takes the write lock, so the writer and the
// readers carry on meanwhile. The writer starts the WAL over only when it
// finds every page copied, which a steady load seldom allows, so past
// RestartFactor times the limit this thread starts it over itself, holding
// the writer off while it copies the pages since its last pass. A
// checkpoint only copies committed pages, so a killed process loses
// nothing it committed.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

class SqliteCheckpointer final {
 public:
  static constexpr int DefaultPages = 1000;  // SQLite's own limit for its checkpoints
  static constexpr int RestartFactor = 16;   // past this many times the limit (about 64 MB) the WAL is started over
  static constexpr int BusyTimeoutMs = 1000;

  // Opens its own connection to `uri` (the SQLite URI of `file`, already in
  // WAL mode); throws StorageError when it cannot.
  SqliteCheckpointer(const std::string& file, const std::string& uri, int pages = DefaultPages);
  // Finishes a checkpoint under way, then stops.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Takes over `writer`'s checkpoints (its own are turned off). The writer
  // must be closed after this checkpointer is destroyed.
  void Watch(sqlite3* writer);

  // Checkpoints run so far.
  int Checkpoints() const;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  void Run();

  sqlite3* db_ = nullptr;
  int pages_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stopping_ = false;
  int checkpoints_ = 0;
  std::thread thread_;
};
