/*
 * Keeps the backend's players, sessions, balances, items and other records in one SQLite file.
 * Opening for writing checks the file, switches it to WAL and migrates it; opening read-only
 * checks it and leaves its schema as it is. Records are then reached through Transaction, which
 * hands the caller's work a SqliteTransaction, commits when the work returns and rolls back when
 * it throws. Its statements come mostly from a cache that belongs to the connection and is emptied
 * in Close before the connection goes. SQLite failures surface as StorageError.
 */
#include "backend/SqliteBackendStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace {

constexpr int BusyTimeoutMs = 2000;
// With Pause growing by 10 ms per attempt, nine pauses add 450 ms in all before the tenth failure
// is thrown, on top of what the busy handler waits.
constexpr int BeginAttempts = 10;

// The file a connection works on, so every message says which file failed.
std::string FileOf(sqlite3* db) {
  // SQLite gives a null or empty name for a database without a file, hence the fallback text.
  const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
  return name && *name ? name : "the backend file";
}

// Reads the connection's latest error message, so it has to be called before another SQLite call
// on that connection replaces it.
[[noreturn]] void ThrowSqlite(sqlite3* db, const std::string& what) {
  throw StorageError(FileOf(db) + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

bool IsBusy(int result) {
  // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = result & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void Pause(int attempt) { std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt)); }

// A file name as an SQLite URI path: only the characters that URIs give a
// meaning to are escaped.
std::string UriPath(const std::filesystem::path& file) {
  std::string uri = "file:";
  // The bytes are taken as unsigned: a signed char above 0x7f would be negative, pass the c < 0x20
  // test and index outside Hex.
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    // An unescaped '?' would end the file name and start the URI's parameters, which OpenReadOnly
    // appends itself. '?' is 0x3F, so it becomes "%3F"; a space (0x20) stays as it is.
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      static constexpr char Hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += Hex[c >> 4];
      uri += Hex[c & 0xf];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

// The statements a connection has prepared, by their text: a server runs
// the same few thousands of times a second.
using StatementCache = std::unordered_map<std::string, sqlite3_stmt*>;

// Steps a statement without parameters or rows once (BEGIN, COMMIT), kept
// prepared like the others; SQLITE_OK when it ran.
int StepOnce(sqlite3* db, StatementCache& cache, const char* sql) {
  auto& statement = cache[sql];
  if (!statement && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    // The lookup above has already added a null entry; it is removed so that the cache holds only
    // prepared statements.
    cache.erase(sql);
    return sqlite3_errcode(db);
  }
  const int result = sqlite3_step(statement);
  // Without the reset the kept statement could not start afresh at its next use. The result of the
  // step is saved first, because that is what the caller judges.
  sqlite3_reset(statement);
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// One prepared statement with bound parameters (1-based, in order of Bind
// calls); from the cache when given one, and then reset for its next use.
class Statement final {
 public:
  // The uncached form prepares the statement for this object alone, and the destructor finalizes
  // it.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) ThrowSqlite(db, "prepare");
  }
  // The cache keeps ownership. Two live objects with the same text would share one sqlite3_stmt
  // and disturb each other's rows and bindings, so one must be destroyed before the next is made.
  Statement(sqlite3* db, StatementCache& cache, const std::string& sql) : db_(db), cached_(true) {
    auto& entry = cache[sql];
    if (!entry && sqlite3_prepare_v2(db, sql.c_str(), -1, &entry, nullptr) != SQLITE_OK) {
      cache.erase(sql);
      ThrowSqlite(db, "prepare");
    }
    statement_ = entry;
  }
  ~Statement() {
    if (cached_) {
      // Many queries stop after their first row, and a statement left there would keep its read
      // open into the COMMIT. Clearing the bindings also drops the copied texts and keeps old
      // values out of the next use.
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    } else {
      sqlite3_finalize(statement_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound. The
    // explicit size keeps zero bytes inside the text.
    Check(sqlite3_bind_text(statement_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, ++index_, value));
    return *this;
  }
  Statement& Bind(int value) { return Bind(static_cast<std::int64_t>(value)); }
  Statement& Bind(const std::optional<int>& value) {
    if (value) return Bind(*value);
    // An empty optional still takes up its parameter; skipping it would shift the values bound
    // after it by one.
    Check(sqlite3_bind_null(statement_, ++index_));
    return *this;
  }

  // True while a row is available.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    ThrowSqlite(db_, "step");
  }
  // Steps to the end, since a statement takes full effect only once it reports done; rows are
  // ignored.
  void Run() {
    while (Step()) {
    }
  }

  // The text is fetched before its size, as SQLite may convert the column first and the size must
  // be that of the converted text. A null column reads as an empty string; use OptionalText where
  // the difference matters.
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column)) : "";
  }
  std::optional<std::string> OptionalText(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return Text(column);
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
  std::optional<int> OptionalInt(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return static_cast<int>(Int(column));
  }

 private:
  void Check(int result) {
    if (result != SQLITE_OK) ThrowSqlite(db_, "bind");
  }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  bool cached_ = false;
  int index_ = 0;
};

// The column numbers follow the SELECT list in PlayerColumns, so the two have to change together.
PlayerRecord ReadPlayer(const Statement& row) {
  PlayerRecord player;
  player.PlayerId = row.Text(0);
  player.CustomId = row.Text(1);
  player.DisplayName = row.OptionalText(2);
  player.AvatarUrl = row.OptionalText(3);
  player.CreatedAt = row.Int(4);
  player.EnergyAdsRefillDay = row.Int(5);
  return player;
}

// Ends in a space, so that a caller can append its WHERE or ORDER BY directly.
constexpr const char* PlayerColumns =
    "SELECT player_id, custom_id, display_name, avatar_url, created_at, ea_refill_day FROM players ";

// Schema steps: entry i takes a file from version i to i + 1.
constexpr const char* Migrations[] = {
    R"sql(
CREATE TABLE players (
  player_id TEXT PRIMARY KEY,
  custom_id TEXT NOT NULL UNIQUE,
  display_name TEXT UNIQUE COLLATE NOCASE,
  avatar_url TEXT,
  created_at INTEGER NOT NULL,
  ea_refill_day INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sessions (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  expires_at INTEGER NOT NULL
);
CREATE TABLE balances (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  currency TEXT NOT NULL,
  amount INTEGER NOT NULL CHECK (amount >= 0 AND amount <= 2147483647),
  PRIMARY KEY (player_id, currency)
);
CREATE TABLE items (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  instance_id TEXT NOT NULL,
  item_id TEXT NOT NULL,
  remaining_uses INTEGER CHECK (remaining_uses IS NULL OR remaining_uses > 0),
  UNIQUE (player_id, instance_id)
);
CREATE INDEX items_by_item ON items(player_id, item_id);
CREATE TABLE user_data (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, key)
);
CREATE TABLE redeemed_coupons (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  code TEXT NOT NULL,
  redeemed_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, code)
);
CREATE TABLE credited_transactions (
  transaction_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  product_id TEXT NOT NULL,
  credited_at INTEGER NOT NULL
);
CREATE TABLE statistics (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, name)
);
CREATE TABLE friends (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  friend_id TEXT NOT NULL REFERENCES players(player_id),
  PRIMARY KEY (player_id, friend_id)
);
)sql",
    R"sql(
CREATE TABLE advert_rewards (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  day INTEGER NOT NULL,
  count INTEGER NOT NULL CHECK (count >= 0),
  PRIMARY KEY (player_id, day)
);
)sql",
    R"sql(
CREATE TABLE idempotent_answers (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  key TEXT NOT NULL,
  operation TEXT NOT NULL,
  result TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, key)
);
)sql",
    R"sql(
CREATE TABLE held_values (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (player_id, name)
);
)sql",
};
// Ties the number of steps to the version, so adding a step without raising SchemaVersion does not
// compile. Add new steps at the end: a file at version 2 runs only entries 2 and 3, so a change to
// entry 0 or 1 would never reach it.
static_assert(std::size(Migrations) == SqliteBackendStorage::SchemaVersion);

}  // namespace

// The view of the file that Transaction passes to the work. Its methods open no transaction of
// their own and rely on the one already begun. A broken table constraint throws StorageError,
// which undoes the whole transaction if the work lets it pass.
class SqliteBackendStorage::SqliteTransaction final : public IBackendTransaction {
 public:
  SqliteTransaction(sqlite3* db, StatementCache& cache) : db_(db), cache_(cache) {}

  std::optional<PlayerRecord> FindPlayer(const std::string& playerId) override {
    Statement s(db_, cache_, std::string(PlayerColumns) + "WHERE player_id = ?");
    s.Bind(playerId);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
  }
  std::optional<PlayerRecord> FindPlayerByCustomId(const std::string& customId) override {
    Statement s(db_, cache_, std::string(PlayerColumns) + "WHERE custom_id = ?");
    s.Bind(customId);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
  }
  std::optional<PlayerRecord> FindPlayerByDisplayName(const std::string& displayName) override {
    // NOCASE folds ASCII letters only: "Ann" finds "ANN", but accented letters must match exactly.
    // The column is unique under the same collation, so at most one row fits.
    Statement s(db_, cache_, std::string(PlayerColumns) + "WHERE display_name = ? COLLATE NOCASE");
    s.Bind(displayName);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
  }
  void LockPlayer(const std::string&) override {}  // BEGIN IMMEDIATE already holds the file
  // Does not store the record's DisplayName and AvatarUrl; they stay null until their setters run.
  // Several players may be without a name, because a UNIQUE column accepts repeated nulls. A
  // custom id already in use throws.
  void InsertPlayer(const PlayerRecord& player) override {
    Statement s(db_, cache_,
                "INSERT INTO players (player_id, custom_id, created_at, ea_refill_day) VALUES (?, ?, ?, ?)");
    s.Bind(player.PlayerId).Bind(player.CustomId).Bind(player.CreatedAt).Bind(player.EnergyAdsRefillDay).Run();
  }
  // An unknown player matches no row and nothing happens, without an error. A name another player
  // holds, in whatever ASCII case, breaks the UNIQUE rule and throws.
  void SetDisplayName(const std::string& playerId, const std::string& displayName) override {
    Statement s(db_, cache_, "UPDATE players SET display_name = ? WHERE player_id = ?");
    s.Bind(displayName).Bind(playerId).Run();
  }
  void SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) override {
    Statement s(db_, cache_, "UPDATE players SET avatar_url = ? WHERE player_id = ?");
    s.Bind(avatarUrl).Bind(playerId).Run();
  }
  void SetEnergyAdsRefillDay(const std::string& playerId, std::int64_t day) override {
    Statement s(db_, cache_, "UPDATE players SET ea_refill_day = ? WHERE player_id = ?");
    s.Bind(day).Bind(playerId).Run();
  }
  std::vector<PlayerRecord> Players() override {
    // The player id breaks ties between equal creation times, so the order is the same on each
    // call.
    Statement s(db_, cache_, std::string(PlayerColumns) + "ORDER BY created_at, player_id");
    std::vector<PlayerRecord> players;
    while (s.Step()) players.push_back(ReadPlayer(s));
    return players;
  }
  // Leaves the rows in players, sessions and credited_transactions, so the account remains and a
  // purchase credited before still counts as credited. A new table with state per player needs its
  // own line here.
  void DeletePlayerState(const std::string& playerId) override {
    for (const char* sql :
         {"DELETE FROM balances WHERE player_id = ?", "DELETE FROM items WHERE player_id = ?",
          "DELETE FROM user_data WHERE player_id = ?", "DELETE FROM redeemed_coupons WHERE player_id = ?",
          "DELETE FROM statistics WHERE player_id = ?", "DELETE FROM advert_rewards WHERE player_id = ?",
          "DELETE FROM idempotent_answers WHERE player_id = ?", "DELETE FROM held_values WHERE player_id = ?",
          "DELETE FROM friends WHERE player_id = ? OR friend_id = ?1"}) {
      // The friends statement names its parameter twice, as ? and ?1, so the single Bind fills
      // both and friendships are removed in both directions.
      Statement s(db_, cache_, sql);
      s.Bind(playerId).Run();
    }
  }

  void InsertSession(const std::string& ticketHash, const SessionRecord& session) override {
    Statement s(db_, cache_, "INSERT INTO sessions (ticket_hash, player_id, expires_at) VALUES (?, ?, ?)");
    s.Bind(ticketHash).Bind(session.PlayerId).Bind(session.ExpiresAt).Run();
  }
  // Returns an expired session too; comparing ExpiresAt with the present time is left to the
  // caller.
  std::optional<SessionRecord> FindSession(const std::string& ticketHash) override {
    Statement s(db_, cache_, "SELECT player_id, expires_at FROM sessions WHERE ticket_hash = ?");
    s.Bind(ticketHash);
    if (!s.Step()) return std::nullopt;
    return SessionRecord{s.Text(0), s.Int(1)};
  }
  void DeleteSessionsExpiredBefore(std::int64_t now) override {
    // The comparison is strict: with `now` at 100, a session that expires at 100 stays and one at
    // 99 goes.
    Statement s(db_, cache_, "DELETE FROM sessions WHERE expires_at < ?");
    s.Bind(now).Run();
  }

  std::map<std::string, std::int64_t> Balances(const std::string& playerId) override {
    Statement s(db_, cache_, "SELECT currency, amount FROM balances WHERE player_id = ? ORDER BY currency");
    s.Bind(playerId);
    std::map<std::string, std::int64_t> balances;
    while (s.Step()) balances[s.Text(0)] = s.Int(1);
    return balances;
  }
  std::int64_t Balance(const std::string& playerId, const std::string& currency) override {
    Statement s(db_, cache_, "SELECT amount FROM balances WHERE player_id = ? AND currency = ?");
    s.Bind(playerId).Bind(currency);
    // A currency the player has no row for counts as 0.
    return s.Step() ? s.Int(0) : 0;
  }
  // Stores the new total, not a change to it. The table accepts 0 to 2147483647; an amount outside
  // that range throws.
  void SetBalance(const std::string& playerId, const std::string& currency, std::int64_t amount) override {
    Statement s(db_,
                "INSERT INTO balances (player_id, currency, amount) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, currency) DO UPDATE SET amount = excluded.amount");
    s.Bind(playerId).Bind(currency).Bind(amount).Run();
  }

  std::vector<ItemInstance> Items(const std::string& playerId) override {
    // seq grows with each insert, so the items come in the order they were added.
    Statement s(db_, cache_, "SELECT item_id, instance_id, remaining_uses FROM items WHERE player_id = ? ORDER BY seq");
    s.Bind(playerId);
    std::vector<ItemInstance> items;
    while (s.Step()) items.push_back(ItemInstance{s.Text(0), s.Text(1), s.OptionalInt(2)});
    return items;
  }
  std::optional<ItemInstance> FindItem(const std::string& playerId, const std::string& instanceId) override {
    Statement s(db_, cache_,
                "SELECT item_id, instance_id, remaining_uses FROM items WHERE player_id = ? AND instance_id = ?");
    s.Bind(playerId).Bind(instanceId);
    if (!s.Step()) return std::nullopt;
    return ItemInstance{s.Text(0), s.Text(1), s.OptionalInt(2)};
  }
  std::optional<ItemInstance> FindFirstItemOf(const std::string& playerId, const std::string& itemId) override {
    // The lowest seq is the item added first, so with several instances of one item id the oldest
    // is returned.
    Statement s(db_,
                "SELECT item_id, instance_id, remaining_uses FROM items WHERE player_id = ? AND item_id = ? "
                "ORDER BY seq LIMIT 1");
    s.Bind(playerId).Bind(itemId);
    if (!s.Step()) return std::nullopt;
    return ItemInstance{s.Text(0), s.Text(1), s.OptionalInt(2)};
  }
  // An empty RemainingUses is stored as null, which the table allows beside positive counts. An
  // instance id the player already has throws.
  void InsertItem(const std::string& playerId, const ItemInstance& item) override {
    Statement s(db_, cache_, "INSERT INTO items (player_id, instance_id, item_id, remaining_uses) VALUES (?, ?, ?, ?)");
    s.Bind(playerId).Bind(item.ItemInstanceId).Bind(item.ItemId).Bind(item.RemainingUses).Run();
  }
  // The table refuses 0 uses, so an item whose last use is spent has to go through DeleteItem
  // instead.
  void SetItemUses(const std::string& playerId, const std::string& instanceId, int remainingUses) override {
    Statement s(db_, cache_, "UPDATE items SET remaining_uses = ? WHERE player_id = ? AND instance_id = ?");
    s.Bind(remainingUses).Bind(playerId).Bind(instanceId).Run();
  }
  void DeleteItem(const std::string& playerId, const std::string& instanceId) override {
    Statement s(db_, cache_, "DELETE FROM items WHERE player_id = ? AND instance_id = ?");
    s.Bind(playerId).Bind(instanceId).Run();
  }

  std::map<std::string, StoredUserData> UserData(const std::string& playerId) override {
    Statement s(db_, cache_, "SELECT key, value, updated_at FROM user_data WHERE player_id = ? ORDER BY key");
    s.Bind(playerId);
    std::map<std::string, StoredUserData> data;
    while (s.Step()) data[s.Text(0)] = StoredUserData{s.Text(1), s.Int(2)};
    return data;
  }
  void SetUserData(const std::string& playerId, const std::string& key, const std::string& value,
                   std::int64_t now) override {
    // A second write of a key replaces its value and time in one statement, so no lookup is needed
    // first.
    Statement s(db_,
                "INSERT INTO user_data (player_id, key, value, updated_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at");
    s.Bind(playerId).Bind(key).Bind(value).Bind(now).Run();
  }

  bool IsCouponRedeemed(const std::string& playerId, const std::string& code) override {
    Statement s(db_, cache_, "SELECT 1 FROM redeemed_coupons WHERE player_id = ? AND code = ?");
    s.Bind(playerId).Bind(code);
    return s.Step();
  }
  void MarkCouponRedeemed(const std::string& playerId, const std::string& code, std::int64_t now) override {
    // A plain INSERT on purpose of the key: marking the same code twice for one player throws,
    // even if the caller did not ask IsCouponRedeemed first.
    Statement s(db_, cache_, "INSERT INTO redeemed_coupons (player_id, code, redeemed_at) VALUES (?, ?, ?)");
    s.Bind(playerId).Bind(code).Bind(now).Run();
  }

  bool IsTransactionCredited(const std::string& transactionId) override {
    // The transaction id alone is the key, so a purchase credited to one player counts as credited
    // for everyone.
    Statement s(db_, cache_, "SELECT 1 FROM credited_transactions WHERE transaction_id = ?");
    s.Bind(transactionId);
    return s.Step();
  }
  void MarkTransactionCredited(const std::string& transactionId, const std::string& playerId,
                               const std::string& productId, std::int64_t now) override {
    Statement s(db_,
                "INSERT INTO credited_transactions (transaction_id, player_id, product_id, credited_at) "
                "VALUES (?, ?, ?, ?)");
    s.Bind(transactionId).Bind(playerId).Bind(productId).Bind(now).Run();
  }

  void SetStatistic(const std::string& playerId, const std::string& name, int value, std::int64_t now) override {
    // Names without "excluded." mean the row as it was before the update, in both assignments. A
    // stored 40 from time 100 keeps 100 when 40 is set again at 200, but setting 50 at 200 makes
    // the time 200.
    Statement s(db_,
                "INSERT INTO statistics (player_id, name, value, updated_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (player_id, name) DO UPDATE SET "
                "updated_at = CASE WHEN value = excluded.value THEN updated_at ELSE excluded.updated_at END, "
                "value = excluded.value");
    s.Bind(playerId).Bind(name).Bind(value).Bind(now).Run();
  }
  std::vector<StatisticRecord> Statistic(const std::string& name) override {
    // Equal values are ranked by who has held theirs longest, which is why SetStatistic leaves the
    // time alone when the value does not change.
    Statement s(db_,
                "SELECT player_id, value, updated_at FROM statistics WHERE name = ? "
                "ORDER BY value DESC, updated_at ASC, player_id ASC");
    s.Bind(name);
    std::vector<StatisticRecord> rows;
    while (s.Step()) rows.push_back(StatisticRecord{s.Text(0), static_cast<int>(s.Int(1)), s.Int(2)});
    return rows;
  }

  int AdvertRewards(const std::string& playerId, std::int64_t day) override {
    Statement s(db_, cache_, "SELECT count FROM advert_rewards WHERE player_id = ? AND day = ?");
    s.Bind(playerId).Bind(day);
    // A day without a row counts as no rewards, so a new day starts at 0 without any reset.
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
  }
  void SetAdvertRewards(const std::string& playerId, std::int64_t day, int count) override {
    Statement s(db_,
                "INSERT INTO advert_rewards (player_id, day, count) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, day) DO UPDATE SET count = excluded.count");
    s.Bind(playerId).Bind(day).Bind(count).Run();
  }

  // Tells a value never set (none) from a stored 0; the credit counting in LevelRunRules treats
  // both as 0.
  std::optional<std::int64_t> HeldValue(const std::string& playerId, const std::string& name) override {
    Statement s(db_, cache_, "SELECT value FROM held_values WHERE player_id = ? AND name = ?");
    s.Bind(playerId).Bind(name);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
  }
  void SetHeldValue(const std::string& playerId, const std::string& name, std::int64_t value) override {
    Statement s(db_, cache_,
                "INSERT INTO held_values (player_id, name, value) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value");
    s.Bind(playerId).Bind(name).Bind(value).Run();
  }

  std::optional<IdempotentAnswer> FindIdempotentAnswer(const std::string& playerId, const std::string& key) override {
    Statement s(db_, cache_, "SELECT operation, result FROM idempotent_answers WHERE player_id = ? AND key = ?");
    s.Bind(playerId).Bind(key);
    if (!s.Step()) return std::nullopt;
    return IdempotentAnswer{s.Text(0), s.Text(1)};
  }
  void InsertIdempotentAnswer(const std::string& playerId, const std::string& key, const IdempotentAnswer& answer,
                              std::int64_t now) override {
    // Inserts without a conflict clause, so a second answer under the same player and key throws
    // and the first one stands.
    Statement s(
        db_, "INSERT INTO idempotent_answers (player_id, key, operation, result, created_at) VALUES (?, ?, ?, ?, ?)");
    s.Bind(playerId).Bind(key).Bind(answer.Operation).Bind(answer.Result).Bind(now).Run();
  }

  std::vector<std::string> Friends(const std::string& playerId) override {
    Statement s(db_, cache_, "SELECT friend_id FROM friends WHERE player_id = ? ORDER BY friend_id");
    s.Bind(playerId);
    std::vector<std::string> friends;
    while (s.Step()) friends.push_back(s.Text(0));
    return friends;
  }
  void AddFriend(const std::string& playerId, const std::string& friendId) override {
    // A friendship is stored in one direction: adding B to A's list does not put A on B's.
    // RemoveFriend likewise deletes only that one row. Adding the same pair twice throws.
    Statement s(db_, cache_, "INSERT INTO friends (player_id, friend_id) VALUES (?, ?)");
    s.Bind(playerId).Bind(friendId).Run();
  }
  void RemoveFriend(const std::string& playerId, const std::string& friendId) override {
    Statement s(db_, cache_, "DELETE FROM friends WHERE player_id = ? AND friend_id = ?");
    s.Bind(playerId).Bind(friendId).Run();
  }

 private:
  sqlite3* db_;
  StatementCache& cache_;
};

SqliteBackendStorage::SqliteBackendStorage(const std::filesystem::path& file, Access access,
                                           SqliteStorageSettings settings)
    : file_(file.string()), access_(access) {
  try {
    if (access == Access::ReadOnly) {
      OpenReadOnly(file);
    } else {
      Open(UriPath(file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      sqlite3_busy_timeout(db_, BusyTimeoutMs);
      // Checked before anything is switched or migrated, so a damaged file
      // is refused as it was found.
      CheckIntegrity();
      SwitchToWal();
      // In WAL mode NORMAL never corrupts the file and keeps every committed
      // transaction across a killed process; only a power cut may lose the last ones.
      Execute("PRAGMA synchronous=NORMAL");
      // This setting belongs to the connection and is ignored inside a transaction, so it has to
      // come before Migrate begins one.
      Execute("PRAGMA foreign_keys=ON");
      Migrate();
      if (settings.checkpointInBackground) {
        checkpointer_ = std::make_unique<SqliteCheckpointer>(file_, UriPath(file));
        checkpointer_->Watch(db_);
      }
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the connection is
    // released here.
    Close();
    throw;
  }
}

SqliteBackendStorage::~SqliteBackendStorage() { Close(); }

void SqliteBackendStorage::Close() {
  checkpointer_.reset();  // before the writer, which closing last folds in what is left
  // sqlite3_close refuses a connection that still has prepared statements and would leave it open,
  // so the cached ones are finalized first.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

int SqliteBackendStorage::BackgroundCheckpoints() const { return checkpointer_ ? checkpointer_->Checkpoints() : 0; }

void SqliteBackendStorage::Open(const std::string& uri, int flags) {
  // OpenReadOnly may open a second time, so the earlier connection is closed here. Closing a null
  // connection does nothing.
  sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a connection that carries the message; the constructor's
    // catch closes it.
    throw StorageError("cannot open " + file_ + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
  }
}

void SqliteBackendStorage::OpenReadOnly(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) throw StorageError("cannot open " + file_ + ": there is no such file");
  // Without a -wal file no process has the file open (the last one to close
  // folds the WAL in and removes it), so the file is read as it stands,
  // without the lock and index files a reader would otherwise leave behind.
  // With one, the reader shares the writer's index, as it must to see the
  // writer's latest commits; where that index cannot be opened (a read-only
  // copy) the file is read as it stands after all.
  const bool walInUse = std::filesystem::exists(file.string() + "-wal");
  Open(UriPath(file) + (walInUse ? "?mode=ro" : "?mode=ro&immutable=1"), SQLITE_OPEN_READONLY);
  sqlite3_busy_timeout(db_, BusyTimeoutMs);
  if (walInUse) {
    // SQLite opens the WAL index only when something is read, so a failure there shows at the
    // first query and not in Open.
    const int probe = FirstRead();
    if ((probe & 0xff) == SQLITE_READONLY || (probe & 0xff) == SQLITE_CANTOPEN) {
      Open(UriPath(file) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY);
    }
  }
  CheckIntegrity();
  const int version = FileSchemaVersion();
  // Only a newer file is refused. An older one is not migrated here, so a query on a table it
  // lacks throws when it is prepared.
  if (version > SchemaVersion) {
    throw StorageError(file_ + " has schema version " + std::to_string(version) +
                       ", newer than this build understands (" + std::to_string(SchemaVersion) + ")");
  }
}

// Returns the raw result code, SQLITE_ROW on success, because OpenReadOnly chooses its fallback by
// the code.
int SqliteBackendStorage::FirstRead() const {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &statement, nullptr);
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  sqlite3_finalize(statement);
  return result;
}

void SqliteBackendStorage::SwitchToWal() {
  // Two processes creating the file at once: the switch reports busy rather
  // than waiting on the busy handler, so it is retried like a transaction.
  for (int attempt = 1;; ++attempt) {
    Statement s(db_, "PRAGMA journal_mode=WAL");
    std::string mode;
    try {
      if (s.Step()) mode = s.Text(0);
    } catch (const StorageError&) {
      // `s` is declared outside the try and still exists here, so the connection's error code is
      // still the one from the failed step.
      if (!IsBusy(sqlite3_extended_errcode(db_)) || attempt == BeginAttempts) throw;
      Pause(attempt);
      continue;
    }
    if (mode != "wal") throw StorageError(file_ + ": cannot switch to WAL mode (the journal stays " + mode + ")");
    return;
  }
}

void SqliteBackendStorage::CheckIntegrity() const {
  // quick_check reads every page but skips the index cross-checks, so it
  // stays fast enough for every start.
  sqlite3_stmt* statement = nullptr;
  // Uses the raw calls instead of Statement, so that the result code is at hand to tell a damaged
  // file from other failures.
  int result = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string problems;
  // The loop is entered with SQLITE_OK from the prepare and goes on with SQLITE_ROW for each
  // reported line; a failed prepare skips it and is judged below.
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    result = sqlite3_step(statement);
    if (result != SQLITE_ROW) break;
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (line && std::string_view(line) == "ok") continue;
    if (!problems.empty()) problems += "; ";
    problems += line ? line : "?";
  }
  // Copied before the finalize, which may change the connection's message.
  const std::string error = sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
  const int primary = result & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw StorageError(file_ + " is damaged: " + error);
  if (result != SQLITE_DONE) throw StorageError(file_ + ": integrity check: " + error);
  if (!problems.empty()) throw StorageError(file_ + " is damaged (integrity check: " + problems + ")");
}

// Runs all statements in the text, which the migration steps need: preparing a text compiles only
// its first statement. It takes no lock, so Migrate can call it inside its transaction.
void SqliteBackendStorage::Execute(const char* sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StorageError(file_ + ": " + message);
  }
}

int SqliteBackendStorage::FileSchemaVersion() const {
  Statement s(db_, "PRAGMA user_version");
  // A new file has version 0, which makes Migrate run every step.
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

std::string SqliteBackendStorage::IntegrityCheck() const {
  Statement s(db_, "PRAGMA integrity_check");
  // Gives the first row only: "ok" for a sound file, otherwise the first problem reported.
  return s.Step() ? s.Text(0) : "no answer";
}

void SqliteBackendStorage::Migrate() {
  // The version is read under the write lock: a second process opening a
  // new file at the same moment waits here and then finds it migrated.
  Transaction([&](IBackendTransaction&) {
    const int version = FileSchemaVersion();
    if (version > SchemaVersion) {
      throw StorageError(file_ + " has schema version " + std::to_string(version) +
                         ", newer than this build understands (" + std::to_string(SchemaVersion) + ")");
    }
    for (int step = version; step < SchemaVersion; ++step) Execute(Migrations[step]);
    if (version < SchemaVersion) Execute(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
  });
}

// Runs the work once; only beginning and committing are retried. The work must not call
// Transaction on the same storage, since a transaction cannot be begun inside another, nor keep
// the reference it is given, which ends with the call.
void SqliteBackendStorage::Transaction(const std::function<void(IBackendTransaction&)>& work) {
  // One connection holds one transaction at a time; a server's threads take turns.
  std::lock_guard lock(mutex_);
  // A read-only file only ever reads; a deferred transaction still gives
  // the work one consistent snapshot.
  const char* begin = access_ == Access::ReadOnly ? "BEGIN" : "BEGIN IMMEDIATE";
  // The busy handler covers most waits; BEGIN IMMEDIATE may still report
  // busy when another writer holds the lock for long, so retry a few times.
  for (int attempt = 1;; ++attempt) {
    const int result = StepOnce(db_, statements_, begin);
    if (result == SQLITE_OK) break;
    if (!IsBusy(result) || attempt == BeginAttempts) ThrowSqlite(db_, "begin transaction");
    Pause(attempt);
  }
  try {
    SqliteTransaction transaction(db_, statements_);
    work(transaction);
    for (int attempt = 1;; ++attempt) {
      const int result = StepOnce(db_, statements_, "COMMIT");
      if (result == SQLITE_OK) break;
      // A commit that reports busy leaves the transaction open, so COMMIT alone can be repeated
      // without running the work again.
      if ((result & 0xff) != SQLITE_BUSY || attempt == BeginAttempts) ThrowSqlite(db_, "commit");
      Pause(attempt);
    }
  } catch (...) {
    // The result is ignored: SQLite may already have rolled back by itself after some errors, and
    // the caller should get the first exception.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}
