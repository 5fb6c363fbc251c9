#include "backend/SqliteCheckpointer.h"

#include <sqlite3.h>

#include "backend/IBackendStorage.h"

SqliteCheckpointer::SqliteCheckpointer(const std::string& file, const std::string& uri, int pages) : pages_(pages) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open a checkpointing connection to " + file + ": " + why);
  }
  // A closing connection folds the WAL in when it is the last one; the writer closes last and does that.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_, BusyTimeoutMs);  // how long a restart waits for the writer's transaction
  // A connection takes up the WAL at its first read; before that its checkpoints do nothing.
  if (sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw StorageError("cannot read " + file + " to checkpoint it: " + why);
  }
  thread_ = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void SqliteCheckpointer::Watch(sqlite3* writer) { sqlite3_wal_hook(writer, &SqliteCheckpointer::OnCommit, this); }

int SqliteCheckpointer::Checkpoints() const {
  std::lock_guard lock(mutex_);
  return checkpoints_;
}

// Called by the writer inside its commit, with the file's write lock held: it only wakes the thread.
int SqliteCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  auto& checkpointer = *static_cast<SqliteCheckpointer*>(self);
  if (pages >= checkpointer.pages_) {
    {
      std::lock_guard lock(checkpointer.mutex_);
      checkpointer.due_ = true;
    }
    checkpointer.wake_.notify_one();
  }
  return SQLITE_OK;
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stopping_; });
    if (stopping_) return;
    due_ = false;
    lock.unlock();
    // Busy (another process checkpoints) or short of the end (a reader still
    // needs old pages) is no failure: the next commit past the limit asks again.
    int walPages = 0;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walPages, nullptr);
    // Past the bound the WAL is started over here (see the header).
    if (walPages >= pages_ * RestartFactor)
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    lock.lock();
    ++checkpoints_;
  }
}
