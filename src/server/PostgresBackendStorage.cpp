/*
 * Carries the storage rules to PostgreSQL through libpqxx. Transaction and Read both go through
 * Run, which borrows a Connection with Acquire, wraps it in a PgTransaction, passes that to the
 * caller's function, commits, and gives the connection back with Release. PgTransaction turns the
 * calls into SQL and the rows into records. Callers share the pool, so idle_ and open_ change only
 * under mutex_, while a borrowed connection belongs to one caller at a time. The constructor runs
 * Migrate before anything else, so the statements can count on the tables of the newest schema
 * version.
 */
#include "server/PostgresBackendStorage.h"

#include <chrono>
#include <pqxx/pqxx>
#include <regex>
#include <thread>
#include <unordered_map>

namespace {

// The pause after each refused attempt is 200 microseconds longer than the last, so the 19 pauses
// before the final attempt add up to 200 * (1 + ... + 19) = 38000 microseconds, about 38 ms of
// sleep.
constexpr int SerialAttempts = 20;
// PostgreSQL gives the number no meaning of its own. It keeps servers apart only because each one
// migrating the same database asks for the same number.
constexpr long MigrationLock = 780101;  // the advisory lock id migrations hold

// Schema steps: entry i takes a database from version i to i + 1, the same
// steps as the SQLite file's.
constexpr const char* Migrations[] = {
    R"sql(
CREATE TABLE players (
  player_id TEXT PRIMARY KEY,
  custom_id TEXT NOT NULL UNIQUE,
  display_name TEXT,
  avatar_url TEXT,
  created_at BIGINT NOT NULL,
  ea_refill_day BIGINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX players_display_name ON players (lower(display_name));
CREATE TABLE sessions (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  expires_at BIGINT NOT NULL
);
CREATE INDEX sessions_by_expiry ON sessions (expires_at);
CREATE TABLE balances (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  currency TEXT NOT NULL,
  amount BIGINT NOT NULL CHECK (amount >= 0 AND amount <= 2147483647),
  PRIMARY KEY (player_id, currency)
);
CREATE TABLE items (
  seq BIGSERIAL PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  instance_id TEXT NOT NULL,
  item_id TEXT NOT NULL,
  remaining_uses INTEGER CHECK (remaining_uses IS NULL OR remaining_uses > 0),
  UNIQUE (player_id, instance_id)
);
CREATE INDEX items_by_item ON items (player_id, item_id);
CREATE TABLE user_data (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, key)
);
CREATE TABLE redeemed_coupons (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  code TEXT NOT NULL,
  redeemed_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, code)
);
CREATE TABLE credited_transactions (
  transaction_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  product_id TEXT NOT NULL,
  credited_at BIGINT NOT NULL
);
CREATE TABLE statistics (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, name)
);
CREATE INDEX statistics_by_rank ON statistics (name, value DESC, updated_at, player_id);
CREATE TABLE friends (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  friend_id TEXT NOT NULL REFERENCES players(player_id),
  PRIMARY KEY (player_id, friend_id)
);
)sql",
    R"sql(
CREATE TABLE advert_rewards (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  day BIGINT NOT NULL,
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
  created_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, key)
);
)sql",
    R"sql(
CREATE TABLE held_values (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  name TEXT NOT NULL,
  value BIGINT NOT NULL,
  PRIMARY KEY (player_id, name)
);
)sql",
};
// A new step goes at the end of the array together with a higher SchemaVersion; the build stops if
// only one of the two changes. Steps already applied to a database are not run on it again, so
// editing an old entry reaches new databases only.
static_assert(std::size(Migrations) == PostgresBackendStorage::SchemaVersion);

// ReadPlayer takes the columns by position, so their order here and its indexes must change
// together. The trailing space lets a WHERE or ORDER BY be appended directly.
constexpr const char* PlayerColumns =
    "SELECT player_id, custom_id, display_name, avatar_url, created_at, ea_refill_day FROM players ";

// The display name and avatar may be NULL and then stay unset in the record. The other columns are
// NOT NULL, so they are converted without a check.
PlayerRecord ReadPlayer(const pqxx::row& row) {
  PlayerRecord player;
  player.PlayerId = row[0].as<std::string>();
  player.CustomId = row[1].as<std::string>();
  if (!row[2].is_null()) player.DisplayName = row[2].as<std::string>();
  if (!row[3].is_null()) player.AvatarUrl = row[3].as<std::string>();
  player.CreatedAt = row[4].as<std::int64_t>();
  player.EnergyAdsRefillDay = row[5].as<std::int64_t>();
  return player;
}

// Expects item_id, instance_id, remaining_uses in that order, which every item query here selects.
// A NULL use count becomes an empty optional, not zero.
ItemInstance ReadItem(const pqxx::row& row) {
  ItemInstance item{row[0].as<std::string>(), row[1].as<std::string>(), std::nullopt};
  if (!row[2].is_null()) item.RemainingUses = row[2].as<int>();
  return item;
}

// The lookups that end here match a unique column or the unique index on lower(display_name), so
// there is at most one row and taking the first loses nothing.
std::optional<PlayerRecord> FirstPlayer(const pqxx::result& result) {
  if (result.empty()) return std::nullopt;
  return ReadPlayer(result[0]);
}

}  // namespace

// A prepared statement lives in one database session, so the map of names is kept beside its link
// and goes away with it. A new connection starts with an empty map and prepares its statements
// afresh.
struct PostgresBackendStorage::Connection {
  explicit Connection(const std::string& url) : link(url) {}
  pqxx::connection link;
  std::unordered_map<std::string, std::string> prepared;  // statement text -> its name on this connection
};

// Holds references only and lives for one attempt inside Run. Because it takes the common base
// class transaction_base, the same methods serve both a real transaction and the plain statements
// of Read.
class PostgresBackendStorage::PgTransaction final : public IBackendTransaction {
 public:
  PgTransaction(pqxx::transaction_base& tx, Connection& connection) : tx_(tx), connection_(connection) {}

  std::optional<PlayerRecord> FindPlayer(const std::string& playerId) override {
    return FirstPlayer(Exec(std::string(PlayerColumns) + "WHERE player_id = $1", playerId));
  }
  std::optional<PlayerRecord> FindPlayerByCustomId(const std::string& customId) override {
    return FirstPlayer(Exec(std::string(PlayerColumns) + "WHERE custom_id = $1", customId));
  }
  std::optional<PlayerRecord> FindPlayerByDisplayName(const std::string& displayName) override {
    // Both sides are lowered so that "Ann" finds "ANN", and the expression is the same as in the
    // index players_display_name, which lets the database use it.
    return FirstPlayer(Exec(std::string(PlayerColumns) + "WHERE lower(display_name) = lower($1)", displayName));
  }
  void LockPlayer(const std::string& playerId) override {
    // The row lock lasts until the transaction ends, so it protects a rule only inside
    // Transaction; under Read each statement commits by itself and the lock is gone at once. An
    // unknown player matches no row, so nothing is locked and no error is raised.
    Exec("SELECT 1 FROM players WHERE player_id = $1 FOR UPDATE", playerId);
  }
  void InsertPlayer(const PlayerRecord& player) override {
    // The name and avatar of the record are not stored here; they start as NULL and are set by
    // their own calls. The unique index treats NULLs as distinct, so many players may be without a
    // name.
    Exec("INSERT INTO players (player_id, custom_id, created_at, ea_refill_day) VALUES ($1, $2, $3, $4)",
         player.PlayerId, player.CustomId, player.CreatedAt, player.EnergyAdsRefillDay);
  }
  void SetDisplayName(const std::string& playerId, const std::string& displayName) override {
    Exec("UPDATE players SET display_name = $1 WHERE player_id = $2", displayName, playerId);
  }
  void SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) override {
    Exec("UPDATE players SET avatar_url = $1 WHERE player_id = $2", avatarUrl, playerId);
  }
  void SetEnergyAdsRefillDay(const std::string& playerId, std::int64_t day) override {
    Exec("UPDATE players SET ea_refill_day = $1 WHERE player_id = $2", day, playerId);
  }
  std::vector<PlayerRecord> Players() override {
    std::vector<PlayerRecord> players;
    // Takes no parameters and goes directly to exec, not through the prepared statements. The
    // player_id in the order settles players created at the same time.
    for (const auto& row : tx_.exec(std::string(PlayerColumns) + "ORDER BY created_at, player_id"))
      players.push_back(ReadPlayer(row));
    return players;
  }
  // The player's row, sessions and credited transactions stay. The login therefore still works,
  // and a transaction credited before the reset still counts as credited. A new table of player
  // state needs its own line here.
  void DeletePlayerState(const std::string& playerId) override {
    // Friends are deleted in both directions, so nobody else's list keeps pointing at the reset
    // player.
    for (const char* sql :
         {"DELETE FROM balances WHERE player_id = $1", "DELETE FROM items WHERE player_id = $1",
          "DELETE FROM user_data WHERE player_id = $1", "DELETE FROM redeemed_coupons WHERE player_id = $1",
          "DELETE FROM statistics WHERE player_id = $1", "DELETE FROM advert_rewards WHERE player_id = $1",
          "DELETE FROM idempotent_answers WHERE player_id = $1", "DELETE FROM held_values WHERE player_id = $1",
          "DELETE FROM friends WHERE player_id = $1 OR friend_id = $1"}) {
      Exec(sql, playerId);
    }
  }

  void InsertSession(const std::string& ticketHash, const SessionRecord& session) override {
    Exec("INSERT INTO sessions (ticket_hash, player_id, expires_at) VALUES ($1, $2, $3)", ticketHash, session.PlayerId,
         session.ExpiresAt);
  }
  // One round trip instead of two for every call that changes a player's state.
  std::optional<SessionRecord> FindSessionLockingPlayer(const std::string& ticketHash) override {
    // FOR UPDATE OF p locks the player's row and leaves the session row free. An expired session
    // is returned like any other, so the caller has to compare ExpiresAt.
    auto result = Exec(
        "SELECT s.player_id, s.expires_at FROM sessions s JOIN players p ON p.player_id = s.player_id "
        "WHERE s.ticket_hash = $1 FOR UPDATE OF p",
        ticketHash);
    if (result.empty()) return std::nullopt;
    return SessionRecord{result[0][0].as<std::string>(), result[0][1].as<std::int64_t>()};
  }
  std::optional<SessionRecord> FindSession(const std::string& ticketHash) override {
    auto result = Exec("SELECT player_id, expires_at FROM sessions WHERE ticket_hash = $1", ticketHash);
    if (result.empty()) return std::nullopt;
    return SessionRecord{result[0][0].as<std::string>(), result[0][1].as<std::int64_t>()};
  }
  void DeleteSessionsExpiredBefore(std::int64_t now) override {
    // The comparison is strict: with now = 1000 a session expiring at 999 goes and one expiring at
    // 1000 stays.
    Exec("DELETE FROM sessions WHERE expires_at < $1", now);
  }

  std::map<std::string, std::int64_t> Balances(const std::string& playerId) override {
    std::map<std::string, std::int64_t> balances;
    for (const auto& row :
         Exec("SELECT currency, amount FROM balances WHERE player_id = $1 ORDER BY currency", playerId))
      balances[row[0].as<std::string>()] = row[1].as<std::int64_t>();
    return balances;
  }
  std::int64_t Balance(const std::string& playerId, const std::string& currency) override {
    auto result = Exec("SELECT amount FROM balances WHERE player_id = $1 AND currency = $2", playerId, currency);
    // A currency the player never held has no row and reads as 0, while Balances leaves it out of
    // the map.
    return result.empty() ? 0 : result[0][0].as<std::int64_t>();
  }
  void SetBalance(const std::string& playerId, const std::string& currency, std::int64_t amount) override {
    // Writes the new total, not a difference, so the caller must have read the old balance under
    // the player's lock. The table's CHECK refuses totals below 0 or above 2147483647; Run reports
    // that as a StorageError without trying again.
    Exec(
        "INSERT INTO balances (player_id, currency, amount) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id, currency) DO UPDATE SET amount = excluded.amount",
        playerId, currency, amount);
  }

  std::vector<ItemInstance> Items(const std::string& playerId) override {
    std::vector<ItemInstance> items;
    // seq grows with each insert, so items come back in the order they were added. FindFirstItemOf
    // uses the same order to pick the oldest instance.
    for (const auto& row :
         Exec("SELECT item_id, instance_id, remaining_uses FROM items WHERE player_id = $1 ORDER BY seq", playerId))
      items.push_back(ReadItem(row));
    return items;
  }
  std::optional<ItemInstance> FindItem(const std::string& playerId, const std::string& instanceId) override {
    auto result =
        Exec("SELECT item_id, instance_id, remaining_uses FROM items WHERE player_id = $1 AND instance_id = $2",
             playerId, instanceId);
    if (result.empty()) return std::nullopt;
    return ReadItem(result[0]);
  }
  std::optional<ItemInstance> FindFirstItemOf(const std::string& playerId, const std::string& itemId) override {
    auto result = Exec(
        "SELECT item_id, instance_id, remaining_uses FROM items WHERE player_id = $1 AND item_id = $2 "
        "ORDER BY seq LIMIT 1",
        playerId, itemId);
    if (result.empty()) return std::nullopt;
    return ReadItem(result[0]);
  }
  void InsertItem(const std::string& playerId, const ItemInstance& item) override {
    // Without a use count the column is left out and becomes NULL, which ReadItem turns back into
    // an empty optional.
    if (item.RemainingUses) {
      Exec("INSERT INTO items (player_id, instance_id, item_id, remaining_uses) VALUES ($1, $2, $3, $4)", playerId,
           item.ItemInstanceId, item.ItemId, *item.RemainingUses);
    } else {
      Exec("INSERT INTO items (player_id, instance_id, item_id) VALUES ($1, $2, $3)", playerId, item.ItemInstanceId,
           item.ItemId);
    }
  }
  void SetItemUses(const std::string& playerId, const std::string& instanceId, int remainingUses) override {
    // The CHECK on remaining_uses refuses 0, so an item whose last use is spent has to be removed
    // with DeleteItem. An unknown instance changes no row and raises no error.
    Exec("UPDATE items SET remaining_uses = $1 WHERE player_id = $2 AND instance_id = $3", remainingUses, playerId,
         instanceId);
  }
  void DeleteItem(const std::string& playerId, const std::string& instanceId) override {
    Exec("DELETE FROM items WHERE player_id = $1 AND instance_id = $2", playerId, instanceId);
  }

  std::map<std::string, StoredUserData> UserData(const std::string& playerId) override {
    std::map<std::string, StoredUserData> data;
    for (const auto& row :
         Exec("SELECT key, value, updated_at FROM user_data WHERE player_id = $1 ORDER BY key", playerId))
      data[row[0].as<std::string>()] = StoredUserData{row[1].as<std::string>(), row[2].as<std::int64_t>()};
    return data;
  }
  void SetUserData(const std::string& playerId, const std::string& key, const std::string& value,
                   std::int64_t now) override {
    Exec(
        "INSERT INTO user_data (player_id, key, value, updated_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
        playerId, key, value, now);
  }

  bool IsCouponRedeemed(const std::string& playerId, const std::string& code) override {
    return !Exec("SELECT 1 FROM redeemed_coupons WHERE player_id = $1 AND code = $2", playerId, code).empty();
  }
  void MarkCouponRedeemed(const std::string& playerId, const std::string& code, std::int64_t now) override {
    // There is no ON CONFLICT on purpose of the key: a second insert for the same player and code
    // raises a unique violation, Run starts the rule again, and IsCouponRedeemed can then see the
    // row the other transaction committed.
    Exec("INSERT INTO redeemed_coupons (player_id, code, redeemed_at) VALUES ($1, $2, $3)", playerId, code, now);
  }

  bool IsTransactionCredited(const std::string& transactionId) override {
    return !Exec("SELECT 1 FROM credited_transactions WHERE transaction_id = $1", transactionId).empty();
  }
  void MarkTransactionCredited(const std::string& transactionId, const std::string& playerId,
                               const std::string& productId, std::int64_t now) override {
    // The transaction id alone is the primary key, unlike the coupon's key of player and code, so
    // one transaction can be credited to one player only.
    Exec(
        "INSERT INTO credited_transactions (transaction_id, player_id, product_id, credited_at) "
        "VALUES ($1, $2, $3, $4)",
        transactionId, playerId, productId, now);
  }

  void SetStatistic(const std::string& playerId, const std::string& name, int value, std::int64_t now) override {
    // An equal value keeps its old time, and with it its place among ties. With 50 stored at time
    // 100, writing 50 at time 200 keeps 100, while writing 60 at time 300 stores 300. The CASE
    // compares against the row as it was before the update, so the order of the two assignments
    // does not matter. A lower value also replaces a higher one.
    Exec(
        "INSERT INTO statistics (player_id, name, value, updated_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (player_id, name) DO UPDATE SET "
        "updated_at = CASE WHEN statistics.value = excluded.value THEN statistics.updated_at "
        "ELSE excluded.updated_at END, value = excluded.value",
        playerId, name, value, now);
  }
  std::vector<StatisticRecord> Statistic(const std::string& name) override {
    std::vector<StatisticRecord> rows;
    // Among equal values the one reached earlier comes first, and the player id settles what is
    // still tied, so the ranking is the same on each call. The index statistics_by_rank has this
    // very order.
    for (const auto& row : Exec("SELECT player_id, value, updated_at FROM statistics WHERE name = $1 "
                                "ORDER BY value DESC, updated_at ASC, player_id ASC",
                                name))
      rows.push_back(StatisticRecord{row[0].as<std::string>(), row[1].as<int>(), row[2].as<std::int64_t>()});
    return rows;
  }

  int AdvertRewards(const std::string& playerId, std::int64_t day) override {
    auto result = Exec("SELECT count FROM advert_rewards WHERE player_id = $1 AND day = $2", playerId, day);
    return result.empty() ? 0 : result[0][0].as<int>();
  }
  void SetAdvertRewards(const std::string& playerId, std::int64_t day, int count) override {
    // Stores the day's new total, so the caller adds to what AdvertRewards returned; a day without
    // a row counts as 0.
    Exec(
        "INSERT INTO advert_rewards (player_id, day, count) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id, day) DO UPDATE SET count = excluded.count",
        playerId, day, count);
  }

  std::optional<std::int64_t> HeldValue(const std::string& playerId, const std::string& name) override {
    auto result = Exec("SELECT value FROM held_values WHERE player_id = $1 AND name = $2", playerId, name);
    // Unlike Balance, a missing row is told apart from a stored 0.
    if (result.empty()) return std::nullopt;
    return result[0][0].as<std::int64_t>();
  }
  void SetHeldValue(const std::string& playerId, const std::string& name, std::int64_t value) override {
    Exec(
        "INSERT INTO held_values (player_id, name, value) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value",
        playerId, name, value);
  }

  std::optional<IdempotentAnswer> FindIdempotentAnswer(const std::string& playerId, const std::string& key) override {
    auto result =
        Exec("SELECT operation, result FROM idempotent_answers WHERE player_id = $1 AND key = $2", playerId, key);
    if (result.empty()) return std::nullopt;
    return IdempotentAnswer{result[0][0].as<std::string>(), result[0][1].as<std::string>()};
  }
  void InsertIdempotentAnswer(const std::string& playerId, const std::string& key, const IdempotentAnswer& answer,
                              std::int64_t now) override {
    // A plain insert, so a key is answered once per player: a second transaction storing the same
    // key hits the primary key and is run again, and then FindIdempotentAnswer returns the first
    // answer.
    Exec("INSERT INTO idempotent_answers (player_id, key, operation, result, created_at) VALUES ($1, $2, $3, $4, $5)",
         playerId, key, answer.Operation, answer.Result, now);
  }

  std::vector<std::string> Friends(const std::string& playerId) override {
    std::vector<std::string> friends;
    for (const auto& row : Exec("SELECT friend_id FROM friends WHERE player_id = $1 ORDER BY friend_id", playerId))
      friends.push_back(row[0].as<std::string>());
    return friends;
  }
  void AddFriend(const std::string& playerId, const std::string& friendId) override {
    // Stores one direction only; a mutual friendship takes a second call with the ids swapped.
    // Adding a pair that exists raises a unique violation, whereas removing a missing pair does
    // nothing.
    Exec("INSERT INTO friends (player_id, friend_id) VALUES ($1, $2)", playerId, friendId);
  }
  void RemoveFriend(const std::string& playerId, const std::string& friendId) override {
    Exec("DELETE FROM friends WHERE player_id = $1 AND friend_id = $2", playerId, friendId);
  }

 private:
  // Each statement is prepared once per connection, so the database plans it once.
  template <class... Args>
  pqxx::result Exec(const std::string& sql, Args&&... args) {
    // The name is built from the map's size before the insert, giving s0, s1, s2 and so on;
    // entries are never erased, so names do not repeat. The text is the key, so values must go in
    // as $1, $2 and not into the text, or each value would leave another statement on the
    // connection.
    auto [entry, added] = connection_.prepared.try_emplace(sql, "s" + std::to_string(connection_.prepared.size()));
    if (added) connection_.link.prepare(entry->second, sql);
    return tx_.exec_prepared(entry->second, std::forward<Args>(args)...);
  }

  pqxx::transaction_base& tx_;
  Connection& connection_;
};

PostgresBackendStorage::PostgresBackendStorage(std::string url, int poolSize)
    : url_(std::move(url)),
      name_(std::regex_replace(url_, std::regex(R"(:[^:@/]*@)"), ":***@")),
      poolSize_(std::max(1, poolSize)) {
  Migrate();
}

// Defined here because destroying idle_ needs the full Connection type, which the header only
// declares.
PostgresBackendStorage::~PostgresBackendStorage() = default;

std::unique_ptr<PostgresBackendStorage::Connection> PostgresBackendStorage::Acquire() {
  std::unique_lock lock(mutex_);
  // Waits without a time limit until a connection is idle or another may be opened. A thread that
  // calls Transaction from within its own work takes a second connection, so with a pool of one it
  // would wait for itself.
  available_.wait(lock, [this] { return !idle_.empty() || open_ < poolSize_; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  // The place is counted before the mutex is let go, so other threads cannot open more than
  // poolSize_ while this one connects. Connecting is slow and happens unlocked, so others can
  // still take and return connections.
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<Connection>(url_);
  } catch (const std::exception& error) {
    lock.lock();
    // The failed attempt gives its place back and wakes a waiting thread, which may then try to
    // connect itself; without this each failure would shrink the pool for good.
    --open_;
    available_.notify_one();
    throw StorageError("the database " + name_ + " cannot be reached: " + error.what());
  }
}

// Each successful Acquire needs exactly one Release, also on failure. A null or closed connection
// is not kept but still frees its place, so the next Acquire can open a new one.
void PostgresBackendStorage::Release(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  if (connection && connection->link.is_open()) {
    idle_.push_back(std::move(connection));
  } else {
    --open_;
  }
  available_.notify_one();
}

void PostgresBackendStorage::Transaction(const std::function<void(IBackendTransaction&)>& work) {
  Run<pqxx::transaction<pqxx::read_committed>>(work);
}

// Reads need no BEGIN and COMMIT: two round trips fewer.
void PostgresBackendStorage::Read(const std::function<void(IBackendTransaction&)>& work) {
  Run<pqxx::nontransaction>(work);
}

template <class Tx>
void PostgresBackendStorage::Run(const std::function<void(IBackendTransaction&)>& work) {
  auto connection = Acquire();
  // The function may run up to SerialAttempts times, so it must set its results afresh on each run
  // and leave effects outside the database until Transaction has returned.
  for (int attempt = 1;; ++attempt) {
    // The handlers run from special to general: the first four types derive from pqxx::failure, so
    // that handler must come after them. The transaction object is destroyed before a handler
    // starts, so an unfinished transaction is rolled back before the connection returns to the
    // pool.
    try {
      Tx tx(connection->link);
      PgTransaction transaction(tx, *connection);
      work(transaction);
      tx.commit();
      Release(std::move(connection));
      return;
    } catch (const pqxx::transaction_rollback& conflict) {
      // A deadlock or a conflict the database refused; run the whole rule again on what the other left.
      if (attempt == SerialAttempts) {
        Release(std::move(connection));
        throw StorageError("the database " + name_ + " kept refusing a conflicting change: " + conflict.what());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200 * attempt));
    } catch (const pqxx::unique_violation& conflict) {
      // Two first logins of one device, or one receipt credited twice at once: the
      // run again finds what the other stored.
      if (attempt == SerialAttempts) {
        Release(std::move(connection));
        throw StorageError("the database " + name_ + " kept refusing a conflicting change: " + conflict.what());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200 * attempt));
    } catch (const pqxx::broken_connection& error) {
      // The link is dropped here, and the null passed to Release only frees the place in the pool.
      connection.reset();
      Release(nullptr);
      throw StorageError("the database " + name_ + " cannot be reached: " + error.what());
    } catch (const pqxx::in_doubt_error& error) {
      // The commit may or may not have taken effect, so running the rule again could apply it
      // twice; the caller gets the error instead.
      connection.reset();
      Release(nullptr);
      throw StorageError("the database " + name_ + " lost the connection during a commit: " + error.what());
    } catch (const pqxx::failure& error) {
      // Other refusals, such as a broken CHECK, are not conflicts with another transaction and are
      // not tried again.
      Release(std::move(connection));
      throw StorageError("the database " + name_ + ": " + error.what());
    } catch (...) {
      // Takes what the rule itself throws and passes it on unchanged, so a rule can undo its
      // writes in Transaction by throwing.
      Release(std::move(connection));
      throw;
    }
  }
}

int PostgresBackendStorage::DatabaseSchemaVersion() {
  auto connection = Acquire();
  int version = 0;
  try {
    pqxx::work tx(connection->link);
    // to_regclass gives NULL for an unknown table instead of an error, so a database without the
    // version table reports 0.
    auto exists = tx.exec("SELECT to_regclass('offboard_schema') IS NOT NULL");
    if (exists[0][0].as<bool>()) version = tx.exec("SELECT version FROM offboard_schema")[0][0].as<int>();
    tx.commit();
  } catch (const pqxx::failure& error) {
    Release(std::move(connection));
    throw StorageError("the database " + name_ + ": " + error.what());
  }
  Release(std::move(connection));
  return version;
}

void PostgresBackendStorage::Migrate() {
  auto connection = Acquire();
  try {
    pqxx::work tx(connection->link);
    // Held to the end of the transaction: a second server starting now waits, then finds the schema whole.
    tx.exec_params("SELECT pg_advisory_xact_lock($1)", MigrationLock);
    // Comes after the lock so that two servers do not create the table at the same time.
    tx.exec("CREATE TABLE IF NOT EXISTS offboard_schema (version INTEGER NOT NULL)");
    auto rows = tx.exec("SELECT version FROM offboard_schema");
    const int version = rows.empty() ? 0 : rows[0][0].as<int>();
    if (version > SchemaVersion) {
      throw StorageError("the database " + name_ + " has schema version " + std::to_string(version) +
                         ", newer than this server understands (" + std::to_string(SchemaVersion) + ")");
    }
    // A database at version 2 runs entries 2 and 3 and ends at 4; a new one runs all four.
    // PostgreSQL rolls back table changes too, so a failing step leaves the database at its old
    // version with none of the steps applied.
    for (int step = version; step < SchemaVersion; ++step) tx.exec(Migrations[step]);
    if (rows.empty()) {
      tx.exec_params("INSERT INTO offboard_schema (version) VALUES ($1)", SchemaVersion);
    } else {
      tx.exec_params("UPDATE offboard_schema SET version = $1", SchemaVersion);
    }
    tx.commit();
  } catch (const StorageError&) {
    Release(std::move(connection));
    throw;
  } catch (const std::exception& error) {
    Release(std::move(connection));
    throw StorageError("the database " + name_ + " cannot be migrated: " + error.what());
  }
  Release(std::move(connection));
}
