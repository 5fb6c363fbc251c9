// IBackendStorage: where the backend's rules keep the players' state. All
// reads and writes happen inside Transaction: the work either commits as a
// whole or, when it throws, leaves nothing behind. Storage failures are
// thrown as StorageError.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "signals/values/ItemInstance.h"

class StorageError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayerRecord {
  std::string PlayerId;
  std::string CustomId;
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarUrl;
  std::int64_t CreatedAt = 0;           // UTC ticks
  std::int64_t EnergyAdsRefillDay = 0;  // UTC day number of the last "EA" top-up
};

struct SessionRecord {
  std::string PlayerId;
  std::int64_t ExpiresAt = 0;  // UTC ticks
};

struct StoredUserData {
  std::string Value;
  std::int64_t UpdatedAt = 0;
};

struct StatisticRecord {
  std::string PlayerId;
  int Value = 0;
  std::int64_t UpdatedAt = 0;
};

// The answer a change with an idempotency key gave, kept for its retries.
struct IdempotentAnswer {
  std::string Operation;
  std::string Result;  // the result's JSON
};

class IBackendTransaction {
 public:
  virtual ~IBackendTransaction() = default;

  virtual std::optional<PlayerRecord> FindPlayer(const std::string& playerId) = 0;
  virtual std::optional<PlayerRecord> FindPlayerByCustomId(const std::string& customId) = 0;
  // Display names compare without letter case.
  virtual std::optional<PlayerRecord> FindPlayerByDisplayName(const std::string& displayName) = 0;
  // Holds the player's row until the transaction ends, so two changes to one
  // player's state never interleave (a no-op where transactions run one at a time).
  virtual void LockPlayer(const std::string& playerId) = 0;
  virtual void InsertPlayer(const PlayerRecord& player) = 0;
  virtual void SetDisplayName(const std::string& playerId, const std::string& displayName) = 0;
  virtual void SetAvatarUrl(const std::string& playerId, const std::string& avatarUrl) = 0;
  virtual void SetEnergyAdsRefillDay(const std::string& playerId, std::int64_t day) = 0;
  virtual std::vector<PlayerRecord> Players() = 0;
  virtual void DeletePlayerState(const std::string& playerId) = 0;  // everything but the account itself

  virtual void InsertSession(const std::string& ticketHash, const SessionRecord& session) = 0;
  virtual std::optional<SessionRecord> FindSession(const std::string& ticketHash) = 0;
  // FindSession, then LockPlayer of the session's player; a storage may do
  // both at once (the lock is taken even for an expired session).
  virtual std::optional<SessionRecord> FindSessionLockingPlayer(const std::string& ticketHash) {
    auto session = FindSession(ticketHash);
    if (session) LockPlayer(session->PlayerId);
    return session;
  }
  virtual void DeleteSessionsExpiredBefore(std::int64_t now) = 0;

  virtual std::map<std::string, std::int64_t> Balances(const std::string& playerId) = 0;
  virtual std::int64_t Balance(const std::string& playerId, const std::string& currency) = 0;  // 0 when absent
  virtual void SetBalance(const std::string& playerId, const std::string& currency, std::int64_t amount) = 0;

  virtual std::vector<ItemInstance> Items(const std::string& playerId) = 0;  // in the order granted
  virtual std::optional<ItemInstance> FindItem(const std::string& playerId, const std::string& instanceId) = 0;
  virtual std::optional<ItemInstance> FindFirstItemOf(const std::string& playerId, const std::string& itemId) = 0;
  virtual void InsertItem(const std::string& playerId, const ItemInstance& item) = 0;
  virtual void SetItemUses(const std::string& playerId, const std::string& instanceId, int remainingUses) = 0;
  virtual void DeleteItem(const std::string& playerId, const std::string& instanceId) = 0;

  virtual std::map<std::string, StoredUserData> UserData(const std::string& playerId) = 0;
  virtual void SetUserData(const std::string& playerId, const std::string& key, const std::string& value,
                           std::int64_t now) = 0;

  virtual bool IsCouponRedeemed(const std::string& playerId, const std::string& code) = 0;
  virtual void MarkCouponRedeemed(const std::string& playerId, const std::string& code, std::int64_t now) = 0;

  virtual bool IsTransactionCredited(const std::string& transactionId) = 0;
  virtual void MarkTransactionCredited(const std::string& transactionId, const std::string& playerId,
                                       const std::string& productId, std::int64_t now) = 0;

  virtual void SetStatistic(const std::string& playerId, const std::string& name, int value, std::int64_t now) = 0;
  // Highest value first; equal values by earlier update, then player id.
  virtual std::vector<StatisticRecord> Statistic(const std::string& name) = 0;

  // Advert rewards claimed on a UTC day (day number since 0001-01-01); 0 when none.
  virtual int AdvertRewards(const std::string& playerId, std::int64_t day) = 0;
  virtual void SetAdvertRewards(const std::string& playerId, std::int64_t day, int count) = 0;

  // Numbers the backend keeps about a player that no client call writes
  // (uses consumed and not yet replayed, the time of a building's last drop);
  // none when never set.
  virtual std::optional<std::int64_t> HeldValue(const std::string& playerId, const std::string& name) = 0;
  virtual void SetHeldValue(const std::string& playerId, const std::string& name, std::int64_t value) = 0;

  virtual std::optional<IdempotentAnswer> FindIdempotentAnswer(const std::string& playerId, const std::string& key) = 0;
  virtual void InsertIdempotentAnswer(const std::string& playerId, const std::string& key,
                                      const IdempotentAnswer& answer, std::int64_t now) = 0;

  virtual std::vector<std::string> Friends(const std::string& playerId) = 0;
  virtual void AddFriend(const std::string& playerId, const std::string& friendId) = 0;
  virtual void RemoveFriend(const std::string& playerId, const std::string& friendId) = 0;
};

class IBackendStorage {
 public:
  virtual ~IBackendStorage() = default;
  // Runs `work` as one all-or-nothing transaction; rethrows what it throws.
  virtual void Transaction(const std::function<void(IBackendTransaction&)>& work) = 0;
  // Runs `work`, which only reads. A storage may run it outside a
  // transaction block: each statement then sees what was committed before
  // it, as every statement does in a read-committed transaction.
  virtual void Read(const std::function<void(IBackendTransaction&)>& work) { Transaction(work); }
};
