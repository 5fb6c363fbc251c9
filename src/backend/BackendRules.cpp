/*
 * Decides the requests of the game and the operator against the loaded content and the stored
 * player state. An operation hands a lambda to Run, which opens one transaction or read, turns the
 * session ticket into a player and passes in a Step for that player; a Refusal or exception thrown
 * inside becomes a failed BackendOutcome. Calls that may carry an idempotency key go through
 * RunOnce, which wraps Run and gives a repeated key its kept answer. Step's balance and item
 * methods are shared by purchases, claims, coupons, login and operator grants, so their limits
 * hold for each of these. Operator calls have no ticket; those that act on an existing player find
 * it by custom id and lock it themselves.
 */
#include "backend/BackendRules.h"

#include <algorithm>
#include <limits>
#include <set>

#include "backend/BackendCrypto.h"
#include "backend/BackendRefusal.h"
#include "backend/BuildingDrops.h"
#include "backend/FreeGrantRules.h"
#include "backend/LevelRunRules.h"
#include "backend/StoredProgress.h"
#include "backend/TerminalDrop.h"
#include "backend/wire/BackendJson.h"

// Sections: [failures and checks] [grants: BackendRules::Step] [running a rule]
// [session] [catalogue, title data, profile, user data] [items and currencies]
// [coupons, stores, real money] [statistics, leaderboards, friends] [operator]

namespace {

// Balances are added up in 64 bits but answered in int fields. Keeping balances and use counts at
// or below this value is what makes the casts to int in the results lossless.
constexpr std::int64_t MaxBalance = std::numeric_limits<int>::max();
constexpr int AdvertEnergy = 1;  // what one watched advert gives

// [failures and checks] ------------------------------------------------------

bool HasControlCharacters(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The cast to unsigned matters where char is signed: the bytes of a multi-byte UTF-8 character
    // would be negative there and count as below 0x20, so every accented name would be refused.
    return u < 0x20 || u == 0x7f;
  });
}

// Counts code points; nullopt when the text is not valid UTF-8.
std::optional<size_t> Utf8Length(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    // The lead byte tells how many continuation bytes follow. 0xc0 and 0xc1 could only spell ASCII
    // in two bytes, and leads above 0xf4 lie beyond the last code point, so neither is accepted.
    // Example: the bytes c3 a9 have lead c3, so extra is 1, and the two bytes raise the count by
    // one.
    if (lead < 0x80)
      extra = 0;
    else if ((lead & 0xe0) == 0xc0 && lead >= 0xc2)
      extra = 1;
    else if ((lead & 0xf0) == 0xe0)
      extra = 2;
    else if ((lead & 0xf8) == 0xf0 && lead <= 0xf4)
      extra = 3;
    else
      return std::nullopt;
    // The last continuation byte sits at i + extra. A character cut off by the end of the text is
    // refused here, before the loop below would read past the end.
    if (i + extra >= text.size()) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return std::nullopt;
    }
    i += extra + 1;
    ++count;
  }
  return count;
}

std::string Trim(const std::string& text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // Only these four ASCII blanks are cut. For a text made of blanks alone, begin runs up to end,
  // the second loop stops at once, and the result is empty.
  size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Checks a text from outside before it is used as a key or looked up. The length counts bytes, not
// characters, and a text of exactly maxLength passes. It is tested before the scan for control
// characters, so an oversized text is not walked through.
void RequireId(const std::string& value, const char* field, size_t maxLength) {
  if (value.empty()) Refuse(BackendErrorCode::InvalidRequest, std::string(field) + " is missing");
  if (value.size() > maxLength) {
    Refuse(BackendErrorCode::RequestTooLarge, std::string(field) + " is longer than " + std::to_string(maxLength));
  }
  if (HasControlCharacters(value))
    Refuse(BackendErrorCode::InvalidRequest, std::string(field) + " holds control characters");
}

// Checks the form only, two capital ASCII letters: "EN" passes, "en" and "ENX" do not. Whether an
// item is sold for that currency is settled by the caller's price lookup.
bool IsCurrencyCode(const std::string& code) {
  return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The division drops the time of day, so the moments of one day share a number, and the daily
// limits can compare plain integers.
std::int64_t UtcDay(std::int64_t ticks) { return ticks / engine::TicksPerDay; }

// The name as it is stored (trimmed), or the refusal: not valid text, too
// short or long, or held by another player than `playerId`.
std::string CheckedDisplayName(IBackendTransaction& tx, const BackendLimits& limits, const std::string& requested,
                               const std::string& playerId) {
  // Bounds the raw text before any work on it. The character limit below sees only what trimming
  // leaves, so it would not stop a short name wrapped in a huge run of blanks.
  if (requested.size() > limits.MaxRequestBytes) Refuse(BackendErrorCode::RequestTooLarge, "the name is too long");
  const std::string name = Trim(requested);
  // Length is counted in code points: three two-byte letters are six bytes but satisfy a minimum
  // of 3. Text that cannot be decoded gives nullopt and must be refused before *length is read
  // below.
  const auto length = Utf8Length(name);
  if (!length || HasControlCharacters(name))
    Refuse(BackendErrorCode::DisplayNameInvalid, "the name holds characters that are not allowed");
  if (*length < limits.MinDisplayNameLength || *length > limits.MaxDisplayNameLength) {
    Refuse(BackendErrorCode::DisplayNameInvalid, "the name must have " + std::to_string(limits.MinDisplayNameLength) +
                                                     " to " + std::to_string(limits.MaxDisplayNameLength) +
                                                     " characters");
  }
  // A holder that is the player itself is no conflict, so a player may save the same name again or
  // change only its letter case.
  if (auto holder = tx.FindPlayerByDisplayName(name); holder && holder->PlayerId != playerId) {
    Refuse(BackendErrorCode::DisplayNameTaken, "the name is already taken");
  }
  return name;
}

}  // namespace

// [grants] ------------------------------------------------------------------

// The work of one rule inside its transaction: the player and what may be
// granted to them.
class BackendRules::Step final {
 public:
  // A Step keeps references to the transaction, content and limits, so it must not outlive the
  // transaction body it is made in. It is cheap to build, and the login and operator calls make a
  // second one once they know their player.
  Step(IBackendTransaction& tx, const BackendContent& content, const BackendLimits& limits, std::int64_t now,
       std::string playerId)
      : tx(tx), content(content), limits(limits), now(now), playerId(std::move(playerId)) {}

  IBackendTransaction& tx;
  const BackendContent& content;
  const BackendLimits& limits;
  // One moment for the whole operation: expiry, day numbers and timestamps agree with each other
  // even when the work runs across midnight.
  const std::int64_t now;
  // Empty in the Step that Run makes for a call without a ticket. Such a call must not use the
  // granting methods on that Step, but on one built with the id it found or created.
  const std::string playerId;

  // The test subtracts instead of adding, so it cannot overflow itself: with 2147483640 held, 7
  // more fits exactly and 8 is refused. The amount must not be negative; a debit belongs in
  // TakeFromBalance, which guards the lower end.
  std::int64_t AddToBalance(const std::string& currency, std::int64_t amount) {
    const std::int64_t balance = tx.Balance(playerId, currency);
    if (amount > MaxBalance - balance) {
      Refuse(BackendErrorCode::AmountOutOfRange,
             "the " + currency + " balance would exceed " + std::to_string(MaxBalance));
    }
    tx.SetBalance(playerId, currency, balance + amount);
    return balance + amount;
  }

  // Refuses before writing, so a debit cannot push a balance below zero; taking exactly what is
  // held leaves 0. The amount must not be negative, as a negative one would pass the test and
  // raise the balance without the upper limit.
  std::int64_t TakeFromBalance(const std::string& currency, std::int64_t amount) {
    const std::int64_t balance = tx.Balance(playerId, currency);
    if (balance < amount) {
      Refuse(BackendErrorCode::InsufficientFunds, "not enough " + currency + ": " + std::to_string(balance) +
                                                      " held, " + std::to_string(amount) + " needed");
    }
    tx.SetBalance(playerId, currency, balance - amount);
    return balance - amount;
  }

  // Grants one unit of the item (a use count for stackables) and what its
  // bundle holds; returns the instances touched, the item's own first.
  std::vector<ItemInstance> GrantItem(const CatalogItem& item, int depth = 0) {
    // A bundle may hold further bundles, and an item that contains itself would recurse without
    // end; the depth check turns that into a refusal that rolls everything back. With the default
    // limit of 4, the item bought has depth 0 and the items of its bundle depth 1, so an item at
    // depth 5 is refused.
    if (depth > limits.MaxGrantDepth)
      Refuse(BackendErrorCode::InvalidRequest, "bundles nest too deep at " + item.ItemId);
    std::vector<ItemInstance> granted;
    if (item.GrantsOnlyBundle) {
      // nothing of the item itself stays; its bundle follows
    } else if (item.IsStackable) {
      // A stack needs a number to add, so a missing usage count means one use here. The branch for
      // separate instances passes the missing count on instead, and ConsumeItem refuses an
      // instance without a count.
      const int uses = item.UsageCount.value_or(1);
      if (auto stack = tx.FindFirstItemOf(playerId, item.ItemId)) {
        // Added in 64 bits, because a stack near the int maximum would overflow before the check
        // below could see it.
        const std::int64_t total = static_cast<std::int64_t>(stack->RemainingUses.value_or(0)) + uses;
        if (total > MaxBalance) Refuse(BackendErrorCode::AmountOutOfRange, "too many uses of " + item.ItemId);
        // The local copy is updated along with the stored count, so the returned instance shows
        // the stack after the grant: 3 held plus 5 granted comes back as 8, not 5.
        stack->RemainingUses = static_cast<int>(total);
        tx.SetItemUses(playerId, stack->ItemInstanceId, *stack->RemainingUses);
        granted.push_back(*stack);
      } else {
        granted.push_back(InsertInstance(item.ItemId, uses));
      }
    } else {
      granted.push_back(InsertInstance(item.ItemId, item.UsageCount));
    }
    // The bundle comes after the item, which keeps the item's own instance first in the list. For
    // an item that grants only its bundle, the list starts with what the bundle gave.
    if (item.Bundle) {
      auto contents = GrantContents(*item.Bundle, depth + 1);
      granted.insert(granted.end(), contents.begin(), contents.end());
    }
    return granted;
  }

  std::vector<ItemInstance> GrantContents(const CatalogItemContainer& contents, int depth = 0) {
    std::vector<ItemInstance> granted;
    for (const auto& itemId : contents.ItemContents) {
      const CatalogItem* item = content.FindItem(itemId);
      // One unknown id refuses the whole grant. Items the loop has already granted vanish with the
      // rollback, so a player does not end up with half a bundle.
      if (!item) Refuse(BackendErrorCode::ItemNotFound, "contents name unknown item " + itemId);
      auto instances = GrantItem(*item, depth);
      granted.insert(granted.end(), instances.begin(), instances.end());
    }
    // Currencies go straight to the balances and do not appear in the returned list. A caller that
    // has to report them takes them from the contents, as UnlockContainerInstance does.
    for (const auto& [currency, amount] : contents.VirtualCurrencyContents) AddToBalance(currency, amount);
    return granted;
  }

  void RefillEnergyAds() {
    auto player = tx.FindPlayer(playerId);
    const std::int64_t today = UtcDay(now);
    // Once the day is recorded, further calls do nothing even when "EA" has been spent since;
    // otherwise spending would bring the allowance back again and again.
    if (!player || player->EnergyAdsRefillDay >= today) return;
    const int allowance = content.Economy().EnergyAdsDailyAllowance;
    // This tops up and does not add: with an allowance of 5, a balance of 2 becomes 5 and a
    // balance of 8 stays 8. The day is recorded in both cases, so a player who falls below the
    // allowance later today is not refilled.
    if (tx.Balance(playerId, "EA") < allowance) tx.SetBalance(playerId, "EA", allowance);
    tx.SetEnergyAdsRefillDay(playerId, today);
  }

  // An instance granted while its item had no use count gets the count the
  // catalogue gives it now (avatars owned before theirs were counted).
  void GiveMissingUseCounts() {
    for (const auto& instance : tx.Items(playerId)) {
      const CatalogItem* item = content.FindItem(instance.ItemId);
      // The instance must lack a count, and its item must still be in the catalogue with one.
      // After the write the instance has a count, so later logins pass it by and spent uses are
      // not restored.
      if (!instance.RemainingUses && item && item->UsageCount) {
        tx.SetItemUses(playerId, instance.ItemInstanceId, *item->UsageCount);
      }
    }
  }

  void GiveStartingState() {
    // Sets the balances instead of adding to them, so this suits a player just created or just
    // wiped; on anyone else it would overwrite what they hold.
    for (const auto& [currency, amount] : content.Economy().StartingBalances) tx.SetBalance(playerId, currency, amount);
    for (const auto& itemId : content.Economy().StartingItems) {
      // A starting item missing from the catalogue is passed over, while an unknown id inside a
      // bundle refuses the grant. Creating an account therefore does not fail on such an entry.
      if (const CatalogItem* item = content.FindItem(itemId)) GrantItem(*item);
    }
    // Counts today as refilled. The new player starts with the "EA" that the starting balances
    // give, and the first top-up can come on the next UTC day.
    tx.SetEnergyAdsRefillDay(playerId, UtcDay(now));
  }

 private:
  ItemInstance InsertInstance(const std::string& itemId, std::optional<int> uses) {
    // Eight random bytes give an id of 16 hex characters. That is well inside the default id limit
    // of 128, so RequireId accepts the id when the client sends it back.
    ItemInstance instance{itemId, BackendCrypto::RandomHex(8), uses};
    tx.InsertItem(playerId, instance);
    return instance;
  }
};

// [running a rule] ------------------------------------------------------------

BackendRules::BackendRules(IBackendStorage& storage, const BackendContent& content, const engine::IUtcClock& clock,
                           const ReceiptSigner& receipts, BackendLimits limits)
    : content_(content), storage_(storage), clock_(clock), receipts_(receipts), limits_(limits) {}

// Runs `work(step)` in one transaction. With a ticket, the step's player is
// the ticket's; without one (the login and operator calls) `work` finds its
// player itself.
template <class T, class Work>
BackendOutcome<T> BackendRules::Run(const char* operation, const std::string* ticket, Work work, bool lockPlayer) {
  // lockPlayer settles two things together: whether the session lookup also locks the player, and
  // whether the body runs in a writing Transaction or a Read. An operation may pass false only
  // when its work changes nothing. The time is read before either starts, so waiting for a lock
  // does not move it.
  const std::int64_t now = clock_.NowTicks();
  try {
    std::optional<T> result;
    const auto body = [&](IBackendTransaction& tx) {
      std::string playerId;
      if (ticket) {
        // A null pointer and an empty ticket differ. Null means that the operation needs no
        // session at all; an empty ticket is a client that has not logged in, and it is refused.
        if (ticket->empty()) Refuse(BackendErrorCode::NotAuthenticated, "no session ticket; log in first");
        // An overlong ticket gets the same answer as an unknown one, without being hashed or
        // looked up. Tickets issued at login have 64 characters, so a real one stays below the
        // default limit of 128.
        if (ticket->size() > limits_.MaxIdLength)
          Refuse(BackendErrorCode::NotAuthenticated, "the session ticket is not valid");
        // Login stores only the SHA-256 of a ticket, so the lookup has to hash the same way. What
        // the storage holds cannot be sent back as a ticket.
        const std::string hash = BackendCrypto::Sha256Hex(*ticket);
        auto session = lockPlayer ? tx.FindSessionLockingPlayer(hash) : tx.FindSession(hash);
        if (!session) Refuse(BackendErrorCode::NotAuthenticated, "the session ticket is not valid");
        // The session is already over at the exact tick of ExpiresAt. One created at tick t with
        // lifetime L works up to t + L - 1.
        if (session->ExpiresAt <= now)
          Refuse(BackendErrorCode::SessionExpired, "the session has expired; log in again");
        playerId = session->PlayerId;
      }
      Step step(tx, content_, limits_, now, playerId);
      result = work(step);
    };
    if (lockPlayer) {
      storage_.Transaction(body);
    } else {
      storage_.Read(body);
    }
    // Reached only after the storage call has returned without throwing. The body sets the result
    // as its last step, so the optional holds a value here, and success is not reported for a
    // transaction that failed.
    return BackendOutcome<T>::Success(std::move(*result));
  } catch (const Refusal& refusal) {
    // Refusal does not derive from std::exception, so it needs this handler of its own and keeps
    // its code and message. Other failures inside the body, such as a missing random source or a
    // kept answer that cannot be decoded, end up as StorageFailure below.
    return BackendOutcome<T>::Failure(BackendError::Make(refusal.code, refusal.message, operation));
  } catch (const std::exception& error) {
    return BackendOutcome<T>::Failure(
        BackendError::Make(BackendErrorCode::StorageFailure,
                           std::string("the backend could not store the change: ") + error.what(), operation));
  }
}

template <class T, class Work>
BackendOutcome<T> BackendRules::RunOnce(const char* operation, const std::string& ticket,
                                        const std::optional<std::string>& key, Work work) {
  // The key check, the work and the keeping of the answer share one transaction. When the work
  // refuses, no answer is kept, and the client may send the same key again once the cause is gone.
  return Run<T>(operation, &ticket, [&](Step& step) -> T {
    if (!key) return work(step);
    RequireId(*key, "IdempotencyKey", limits_.MaxIdLength);
    if (auto kept = step.tx.FindIdempotentAnswer(step.playerId, *key)) {
      // The kept JSON has the shape of the operation that wrote it, so decoding it as another
      // result type would be meaningless. The operation is compared but the other request fields
      // are not: the same key with a different amount returns the first answer.
      if (kept->Operation != operation) {
        Refuse(BackendErrorCode::InvalidRequest,
               "the idempotency key was used for " + kept->Operation + ", not " + operation);
      }
      // This is the answer as it was then. A balance in it is the balance after the first call,
      // which may differ from the present one.
      return BackendJson::Decode<T>(BackendJson::Parse(kept->Result));
    }
    T result = work(step);
    // Kept only once the work has finished, because the answer holds values such as new instance
    // ids that do not exist before. It commits together with the change it describes.
    step.tx.InsertIdempotentAnswer(step.playerId, *key, IdempotentAnswer{operation, BackendJson::Encode(result).dump()},
                                   step.now);
    return result;
  });
}

// [session] -------------------------------------------------------------------

BackendOutcome<LoginResult> BackendRules::LoginWithCustomId(const LoginWithCustomIdRequest& request) {
  // No ticket exists yet, so the Step passed in has no player. It serves for the transaction and
  // the time, and the player's own state is touched through a second Step.
  return Run<LoginResult>("LoginWithCustomId", nullptr, [&](Step& step) {
    RequireId(request.CustomId, "CustomId", limits_.MaxIdLength);
    LoginResult result;
    auto player = step.tx.FindPlayerByCustomId(request.CustomId);
    if (!player) {
      // An unknown id creates an account only when the request asks for it. Otherwise a wrong id
      // would quietly start an empty account instead of reporting that the expected one is
      // missing.
      if (!request.CreateAccount) Refuse(BackendErrorCode::AccountNotFound, "no account has this custom id");
      PlayerRecord created;
      created.PlayerId = BackendCrypto::RandomHex(8);
      created.CustomId = request.CustomId;
      created.CreatedAt = step.now;
      // The player goes in before the starting state, since the balances, items and refill day are
      // all stored for that player's id.
      step.tx.InsertPlayer(created);
      Step newPlayer(step.tx, content_, limits_, step.now, created.PlayerId);
      newPlayer.GiveStartingState();
      player = created;
      result.NewlyCreated = true;
    } else {
      // Only a returning player can own instances from before an item was counted; a new player's
      // items have just been granted with the catalogue's counts.
      Step(step.tx, content_, limits_, step.now, player->PlayerId).GiveMissingUseCounts();
    }
    // The cut-off is a time and not a player, so each login also clears away the expired sessions
    // of others.
    step.tx.DeleteSessionsExpiredBefore(step.now);
    // 32 random bytes give a ticket of 64 hex characters. The plain ticket goes only into the
    // answer; the storage receives its hash, which Run computes again on later calls.
    result.SessionTicket = BackendCrypto::RandomHex(32);
    result.PlayerId = player->PlayerId;
    step.tx.InsertSession(BackendCrypto::Sha256Hex(result.SessionTicket),
                          SessionRecord{player->PlayerId, step.now + limits_.SessionLifetime});
    return result;
  });
}

// [catalogue, title data, profile, user data] --------------------------------

BackendOutcome<GetCatalogItemsResult> BackendRules::GetCatalogItems(const std::string& ticket,
                                                                    const GetCatalogItemsRequest& request) {
  return Run<GetCatalogItemsResult>(
      "GetCatalogItems", &ticket,
      [&](Step&) {
        // The content holds a single version, so a client that asks for another is told so instead
        // of being given items under a version it did not expect. Run still checks the ticket,
        // although the answer does not depend on the player.
        if (request.CatalogVersion != content_.CatalogVersion()) {
          Refuse(BackendErrorCode::CatalogVersionNotFound, "no catalogue version \"" + request.CatalogVersion + "\"");
        }
        return GetCatalogItemsResult{content_.Catalog()};
      },
      false);
}

BackendOutcome<GetTitleDataResult> BackendRules::GetTitleData(const std::string& ticket,
                                                              const GetTitleDataRequest& request) {
  return Run<GetTitleDataResult>(
      "GetTitleData", &ticket,
      [&](Step&) {
        GetTitleDataResult result;
        // An empty list asks for everything and so never meets the limit on the number of keys.
        if (request.Keys.empty()) {
          result.Data = content_.TitleData();
          return result;
        }
        if (request.Keys.size() > limits_.MaxUserDataKeysPerRequest)
          Refuse(BackendErrorCode::RequestTooLarge, "too many keys");
        for (const auto& key : request.Keys) {
          auto it = content_.TitleData().find(key);
          // An unknown key is left out of the answer rather than refused, so a caller must expect
          // gaps. A key asked for twice appears once.
          if (it != content_.TitleData().end()) result.Data[key] = it->second;
        }
        return result;
      },
      false);
}

BackendOutcome<GetPlayerProfileResult> BackendRules::GetPlayerProfile(const std::string& ticket,
                                                                      const GetPlayerProfileRequest& request) {
  return Run<GetPlayerProfileResult>(
      "GetPlayerProfile", &ticket,
      [&](Step& step) {
        auto player = step.tx.FindPlayer(step.playerId);
        // The session carries only a player id, so a ticket that Run accepted does not prove that
        // the player is still stored.
        if (!player) Refuse(BackendErrorCode::AccountNotFound, "the account no longer exists");
        GetPlayerProfileResult result;
        result.Profile.PlayerId = player->PlayerId;
        if (request.ShowDisplayName) result.Profile.DisplayName = player->DisplayName;
        if (request.ShowAvatarUrl) result.Profile.AvatarUrl = player->AvatarUrl;
        return result;
      },
      false);
}

BackendOutcome<GetUserDataResult> BackendRules::GetUserData(const std::string& ticket,
                                                            const GetUserDataRequest& request) {
  return Run<GetUserDataResult>(
      "GetUserData", &ticket,
      [&](Step& step) {
        GetUserDataResult result;
        // The set folds repeated keys and makes the test in the loop cheap. Empty means no filter,
        // and a key without a stored value is simply missing from the answer.
        const std::set<std::string> wanted(request.Keys.begin(), request.Keys.end());
        for (auto& [key, stored] : step.tx.UserData(step.playerId)) {
          if (wanted.empty() || wanted.contains(key)) result.Data[key] = UserDataRecord{stored.Value, stored.UpdatedAt};
        }
        return result;
      },
      false);
}

BackendOutcome<UpdateUserDataResult> BackendRules::UpdateUserData(const std::string& ticket,
                                                                  const UpdateUserDataRequest& request) {
  return Run<UpdateUserDataResult>("UpdateUserData", &ticket, [&](Step& step) {
    if (request.Data.empty()) Refuse(BackendErrorCode::InvalidRequest, "no data to update");
    if (request.Data.size() > limits_.MaxUserDataKeysPerRequest) {
      Refuse(BackendErrorCode::RequestTooLarge,
             "more than " + std::to_string(limits_.MaxUserDataKeysPerRequest) + " keys in one update");
    }
    size_t bytes = 0;
    for (const auto& [key, value] : request.Data) {
      RequireId(key, "user data key", limits_.MaxUserDataKeyLength);
      if (value.size() > limits_.MaxUserDataValueLength) {
        Refuse(BackendErrorCode::RequestTooLarge, "the value of \"" + key + "\" is longer than " +
                                                      std::to_string(limits_.MaxUserDataValueLength) + " bytes");
      }
      bytes += key.size() + value.size();
    }
    // Single values within their limit can still add up to too much: with the defaults, 64 values
    // of 16 KiB come to 1 MiB, against the 256 KiB allowed. Keys count towards the sum as well.
    if (bytes > limits_.MaxRequestBytes) Refuse(BackendErrorCode::RequestTooLarge, "the update is too large");
    auto existing = step.tx.UserData(step.playerId);
    size_t keys = existing.size();
    // Only keys not yet stored use up the allowance. With the default of 300, a player who has 299
    // may overwrite ten old keys and add one new key, but not two.
    for (const auto& [key, value] : request.Data) keys += existing.contains(key) ? 0 : 1;
    if (keys > limits_.MaxUserDataKeysPerPlayer) {
      Refuse(BackendErrorCode::LimitReached,
             "a player keeps at most " + std::to_string(limits_.MaxUserDataKeysPerPlayer) + " user data keys");
    }
    std::map<std::string, std::string> reached;
    for (const auto& [key, value] : request.Data) {
      // Progress keys are set aside instead of being written as sent, because the stars in them
      // are the game's own claim. The block below takes from them only how far the player has
      // come.
      if (StoredProgress::IsBackendHeldKey(key))
        reached[key] = value;
      else
        step.tx.SetUserData(step.playerId, key, value, step.now);
    }
    // The game's record may reach further levels, but the stars stay the
    // stored ones (replayed runs): a level the backend has not seen is
    // reached with none.
    if (!reached.empty()) {
      PlayerData progress = StoredProgress::Read(step.tx, step.playerId);
      const PlayerData uploaded(reached, nullptr);
      // Example: stored stars 3, 2 and an upload of 3, 3, 1 become 3, 2, 0. The third level is
      // opened and the better second score is ignored. An upload with as many levels or fewer
      // changes nothing.
      if (uploaded.LevelStars.size() > progress.LevelStars.size()) {
        progress.LevelStars.resize(uploaded.LevelStars.size(), 0);
        StoredProgress::Write(step.tx, step.playerId, progress, step.now);
      }
    }
    return UpdateUserDataResult{};
  });
}

BackendOutcome<UpdateUserTitleDisplayNameResult> BackendRules::UpdateUserTitleDisplayName(
    const std::string& ticket, const UpdateUserTitleDisplayNameRequest& request) {
  return Run<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", &ticket, [&](Step& step) {
    // The answer carries the checked name and not the requested one: " Ann " is stored and
    // returned as "Ann", so the client can show what others will see.
    const std::string name = CheckedDisplayName(step.tx, limits_, request.DisplayName, step.playerId);
    step.tx.SetDisplayName(step.playerId, name);
    return UpdateUserTitleDisplayNameResult{name};
  });
}

BackendOutcome<EmptyResult> BackendRules::UpdateAvatarUrl(const std::string& ticket,
                                                          const UpdateAvatarUrlRequest& request) {
  return Run<EmptyResult>("UpdateAvatarUrl", &ticket, [&](Step& step) {
    RequireId(request.ImageUrl, "ImageUrl", limits_.MaxAvatarUrlLength);
    step.tx.SetAvatarUrl(step.playerId, request.ImageUrl);
    return EmptyResult{};
  });
}

// [items and currencies] ------------------------------------------------------

BackendOutcome<PurchaseItemResult> BackendRules::PurchaseItem(const std::string& ticket,
                                                              const PurchaseItemRequest& request) {
  // The checks go from the form of the request through the listed price to the rules of the
  // currency. Only then is the price taken, and the item comes last. Under an idempotency key, a
  // repeated purchase neither charges nor grants twice.
  return RunOnce<PurchaseItemResult>("PurchaseItem", ticket, request.IdempotencyKey, [&](Step& step) {
    if (request.CatalogVersion != content_.CatalogVersion()) {
      Refuse(BackendErrorCode::CatalogVersionNotFound, "no catalogue version \"" + request.CatalogVersion + "\"");
    }
    RequireId(request.ItemId, "ItemId", limits_.MaxIdLength);
    if (!IsCurrencyCode(request.VirtualCurrency))
      Refuse(BackendErrorCode::InvalidRequest, "the currency code is not valid");
    if (request.Price < 0) Refuse(BackendErrorCode::InvalidRequest, "the price is negative");
    const CatalogItem* item = content_.FindItem(request.ItemId);
    if (!item) Refuse(BackendErrorCode::ItemNotFound, "no catalogue item \"" + request.ItemId + "\"");

    // The price that counts is the store's when a store is named, else the catalogue's.
    const std::map<std::string, unsigned>* prices = &item->VirtualCurrencyPrices;
    if (request.StoreId) {
      const auto* store = content_.FindStore(*request.StoreId);
      // An unknown store, or a store that does not list the item, refuses the purchase. It does
      // not fall back to the catalogue price, which could differ from the one the player was
      // shown.
      if (!store) Refuse(BackendErrorCode::StoreNotFound, "no store \"" + *request.StoreId + "\"");
      auto listing =
          std::find_if(store->begin(), store->end(), [&](const StoreItem& s) { return s.ItemId == item->ItemId; });
      if (listing == store->end())
        Refuse(BackendErrorCode::ItemNotFound, item->ItemId + " is not sold in store " + *request.StoreId);
      // The store's prices replace the catalogue's as a whole. A currency that only the catalogue
      // lists is not accepted for a purchase through the store.
      prices = &listing->VirtualCurrencyPrices;
    }
    auto listed = prices->find(request.VirtualCurrency);
    if (listed == prices->end()) {
      Refuse(BackendErrorCode::PriceMismatch, item->ItemId + " is not sold for " + request.VirtualCurrency);
    }
    // The client sends the price it displayed, and a difference refuses the purchase, so a player
    // with outdated prices is not charged an unexpected amount. The unsigned price is widened to
    // 64 bits because it may exceed int: cast to int, 4294967295 would turn into -1.
    if (static_cast<std::int64_t>(listed->second) != request.Price) {
      Refuse(BackendErrorCode::PriceMismatch, item->ItemId + " costs " + std::to_string(listed->second) + " " +
                                                  request.VirtualCurrency + ", not " + std::to_string(request.Price));
    }
    // A listed "ST" price only marks an item as free when nothing else about
    // it costs anything. The terminal drops priced items (boosters) too, but
    // through ClaimTerminalDrop, where the backend picks the item.
    if (request.VirtualCurrency == "ST") {
      // Example: an item listed at "ST" 0 and "AC" 50 is refused on the 50, while one listed at
      // "ST" 0 alone goes on. The loop includes "ST" itself, so a free item needs 0 there too.
      for (const auto& [currency, amount] : *prices) {
        if (amount != 0) {
          Refuse(BackendErrorCode::PriceMismatch,
                 item->ItemId + " costs " + std::to_string(amount) + " " + currency + "; it is not granted for free");
        }
      }
    }
    // Reached only by items whose listed prices are all 0. Whether this player may have such an
    // item now is a further question, which is why the player and the time are passed along.
    if (request.VirtualCurrency == "ST") FreeGrantRules::Check(step.tx, content_, step.playerId, *item, step.now);
    // Real money is never a balance: a real-money product is credited from a receipt.
    if (request.VirtualCurrency == "RR" && request.Price != 0) {
      Refuse(BackendErrorCode::CurrencyNotAllowed, "real-money products are credited from a store receipt");
    }
    // "ST" and "RR" are price labels and not money a player holds, so no balance is touched for
    // them. A price of 0 in any other currency skips the debit as well.
    if (request.VirtualCurrency != "ST" && request.VirtualCurrency != "RR" && request.Price > 0) {
      step.TakeFromBalance(request.VirtualCurrency, request.Price);
    }
    // A real-money item listed at 0 is a voucher's gift: once per player,
    // whatever the client believes it has redeemed.
    if (request.VirtualCurrency == "RR") {
      // Gifts share the record of redeemed coupons; the prefix keeps an item's mark apart from a
      // coupon whose code equals the item id. The mark and the grant stand or fall together, so a
      // grant that fails leaves the gift unclaimed.
      const std::string gift = "gift:" + item->ItemId;
      if (step.tx.IsCouponRedeemed(step.playerId, gift))
        Refuse(BackendErrorCode::CouponAlreadyRedeemed, item->ItemId + " was already given to this player");
      step.tx.MarkCouponRedeemed(step.playerId, gift, step.now);
    }
    // Runs before GrantItem, so it finds the inventory as it was before this purchase. Swapping
    // the two would show it the new item already in place.
    BuildingDrops::OnPurchased(step.tx, content_, step.playerId, item->ItemId, step.now);
    return PurchaseItemResult{step.GrantItem(*item)};
  });
}

BackendOutcome<UnlockContainerItemResult> BackendRules::UnlockContainerInstance(
    const std::string& ticket, const UnlockContainerInstanceRequest& request) {
  return Run<UnlockContainerItemResult>("UnlockContainerInstance", &ticket, [&](Step& step) {
    RequireId(request.ContainerItemInstanceId, "ContainerItemInstanceId", limits_.MaxIdLength);
    auto instance = step.tx.FindItem(step.playerId, request.ContainerItemInstanceId);
    if (!instance) Refuse(BackendErrorCode::ItemNotFound, "no such item instance in the inventory");
    const CatalogItem* item = content_.FindItem(instance->ItemId);
    // The catalogue and not the instance says what is a container. An instance whose item has left
    // the catalogue is refused in the same way and stays in the inventory.
    if (!item || !item->Container) Refuse(BackendErrorCode::NotAContainer, instance->ItemId + " is not a container");
    // The container is used up before its contents are granted: of 3 uses 2 stay, and the last use
    // or an uncounted container removes the instance. If the contents included the same stackable
    // item, granting first would add uses that this write, based on the earlier read, would then
    // wipe out.
    if (instance->RemainingUses && *instance->RemainingUses > 1) {
      step.tx.SetItemUses(step.playerId, instance->ItemInstanceId, *instance->RemainingUses - 1);
    } else {
      step.tx.DeleteItem(step.playerId, instance->ItemInstanceId);
    }
    UnlockContainerItemResult result;
    result.GrantedItems = step.GrantContents(*item->Container);
    // Reports the currencies the container itself lists. Those from bundles among its items reach
    // the balances through GrantItem, but are not part of this map.
    result.VirtualCurrency = item->Container->VirtualCurrencyContents;
    return result;
  });
}

BackendOutcome<ConsumeItemResult> BackendRules::ConsumeItem(const std::string& ticket,
                                                            const ConsumeItemRequest& request) {
  return Run<ConsumeItemResult>("ConsumeItem", &ticket, [&](Step& step) {
    RequireId(request.ItemInstanceId, "ItemInstanceId", limits_.MaxIdLength);
    if (request.ConsumeCount < 1 || request.ConsumeCount > limits_.MaxConsumeCount) {
      Refuse(BackendErrorCode::AmountOutOfRange,
             "the count must be from 1 to " + std::to_string(limits_.MaxConsumeCount));
    }
    auto instance = step.tx.FindItem(step.playerId, request.ItemInstanceId);
    if (!instance) Refuse(BackendErrorCode::ItemNotFound, "no such item instance in the inventory");
    // An instance without a use count cannot be consumed at all. The whole count must be covered:
    // asking for 3 of 2 is refused and takes nothing.
    if (!instance->RemainingUses || *instance->RemainingUses < request.ConsumeCount) {
      Refuse(BackendErrorCode::NoRemainingUses, instance->ItemId + " has not enough uses left");
    }
    const int left = *instance->RemainingUses - request.ConsumeCount;
    // Notes the uses as paid for, which is what SubmitLevelResult relies on when it decides which
    // boosters of a run count. In the same transaction as the deduction, the credit exists only
    // when the uses were really taken.
    LevelRunRules::CreditConsumedUses(step.tx, step.playerId, instance->ItemId, request.ConsumeCount);
    // A stack at zero is removed instead of staying as an empty entry in the inventory. The answer
    // still names its instance id, with 0 uses left.
    if (left == 0) {
      step.tx.DeleteItem(step.playerId, instance->ItemInstanceId);
    } else {
      step.tx.SetItemUses(step.playerId, instance->ItemInstanceId, left);
    }
    return ConsumeItemResult{instance->ItemInstanceId, left};
  });
}

BackendOutcome<GetUserInventoryResult> BackendRules::GetUserInventory(const std::string& ticket,
                                                                      const GetUserInventoryRequest&) {
  return Run<GetUserInventoryResult>("GetUserInventory", &ticket, [&](Step& step) {
    // The daily top-up happens on demand, so this query can write and does not run as a plain read
    // like the others. It has to come before the balances are read, or the answer would show
    // yesterday's "EA".
    step.RefillEnergyAds();
    GetUserInventoryResult result;
    result.Inventory = step.tx.Items(step.playerId);
    for (auto& [currency, amount] : step.tx.Balances(step.playerId))
      result.VirtualCurrency[currency] = static_cast<int>(amount);
    return result;
  });
}

BackendOutcome<ModifyUserVirtualCurrencyResult> BackendRules::AddUserVirtualCurrency(
    const std::string& ticket, const ModifyUserVirtualCurrencyRequest& request) {
  return RunOnce<ModifyUserVirtualCurrencyResult>(
      "AddUserVirtualCurrency", ticket, request.IdempotencyKey, [&](Step& step) {
        const auto& limits = content_.Economy().ClientAddLimits;
        // The table serves both as the list of currencies the game may add and as the cap for one
        // call. A currency without an entry is refused whatever the amount, which keeps premium
        // currency out.
        auto limit = limits.find(request.VirtualCurrency);
        if (limit == limits.end())
          Refuse(BackendErrorCode::CurrencyNotAllowed, "the game may not add " + request.VirtualCurrency);
        if (request.Amount < 1 || request.Amount > limit->second) {
          Refuse(BackendErrorCode::AmountOutOfRange,
                 "one call may add 1 to " + std::to_string(limit->second) + " " + request.VirtualCurrency);
        }
        const auto balance = step.AddToBalance(request.VirtualCurrency, request.Amount);
        return ModifyUserVirtualCurrencyResult{request.VirtualCurrency, static_cast<int>(balance), request.Amount};
      });
}

BackendOutcome<ModifyUserVirtualCurrencyResult> BackendRules::SubtractUserVirtualCurrency(
    const std::string& ticket, const ModifyUserVirtualCurrencyRequest& request) {
  return RunOnce<ModifyUserVirtualCurrencyResult>(
      "SubtractUserVirtualCurrency", ticket, request.IdempotencyKey, [&](Step& step) {
        // The starting balances double as the list of virtual currencies, so a currency that new
        // players begin without still needs an entry of 0 there.
        if (!content_.Economy().StartingBalances.contains(request.VirtualCurrency)) {
          Refuse(BackendErrorCode::CurrencyNotAllowed, "no virtual currency " + request.VirtualCurrency);
        }
        if (request.Amount < 1) Refuse(BackendErrorCode::AmountOutOfRange, "the amount must be positive");
        // On a new day the allowance must arrive before the debit. With 0 left from yesterday and
        // an allowance of 5, taking 1 leaves 4; without the top-up it would be refused.
        if (request.VirtualCurrency == "EA") step.RefillEnergyAds();
        const auto balance = step.TakeFromBalance(request.VirtualCurrency, request.Amount);
        // BalanceChange is signed, so a debit is reported as negative. The amount is at least 1
        // here, and its negation always fits an int.
        return ModifyUserVirtualCurrencyResult{request.VirtualCurrency, static_cast<int>(balance), -request.Amount};
      });
}

BackendOutcome<ClaimAdvertEnergyResult> BackendRules::ClaimAdvertEnergy(const std::string& ticket,
                                                                        const ClaimAdvertEnergyRequest& request) {
  return RunOnce<ClaimAdvertEnergyResult>("ClaimAdvertEnergy", ticket, request.IdempotencyKey, [&](Step& step) {
    // The day's first claim needs today's "EA" in place, since the check below looks at that
    // balance.
    step.RefillEnergyAds();
    const std::int64_t today = UtcDay(step.now);
    const int limit = content_.AdvertRewardsDailyLimit();
    const int claimed = step.tx.AdvertRewards(step.playerId, today);
    // Two limits apply, and either can run out first, because "EA" can also be spent through
    // SubtractUserVirtualCurrency. With a limit of 5, 3 claimed and no "EA" left, the claim is
    // refused although two rewards seem open.
    if (claimed >= limit || step.tx.Balance(step.playerId, "EA") < 1) {
      Refuse(BackendErrorCode::AdvertLimitReached, "no advert reward left today (" + std::to_string(limit) +
                                                       " a day, " + std::to_string(claimed) + " claimed)");
    }
    ClaimAdvertEnergyResult result;
    result.EnergyAds = static_cast<int>(step.TakeFromBalance("EA", 1));
    result.Energy = static_cast<int>(step.AddToBalance("EN", AdvertEnergy));
    // If "EN" is already at its maximum, AddToBalance has refused before this line, and the "EA"
    // taken above returns with the rollback. The count therefore rises only for rewards actually
    // paid.
    step.tx.SetAdvertRewards(step.playerId, today, claimed + 1);
    result.RewardsToday = claimed + 1;
    result.DailyLimit = limit;
    return result;
  });
}

BackendOutcome<ClaimTerminalDropResult> BackendRules::ClaimTerminalDrop(const std::string& ticket,
                                                                        const ClaimTerminalDropRequest& request) {
  return RunOnce<ClaimTerminalDropResult>("ClaimTerminalDrop", ticket, request.IdempotencyKey, [&](Step& step) {
    // The roll is the game's draw, so a replay drops the same items; only its
    // range is the backend's to check, and the item is picked here.
    if (request.Roll < 0 || request.Roll >= TerminalDropScale) {
      Refuse(BackendErrorCode::InvalidRequest, "the roll must be from 0 to " + std::to_string(TerminalDropScale - 1) +
                                                   ", not " + std::to_string(request.Roll));
    }
    // The claim is taken before the item is known. Should the drop list be empty or name an item
    // outside the catalogue, the refusals below undo it, and the player's claim is not lost.
    BuildingDrops::TakeClaim(step.tx, content_, step.playerId, BuildingDrops::Terminal, step.now);
    const std::string itemId = PickTerminalDrop(content_.TerminalDrops(), request.Roll);
    if (itemId.empty()) Refuse(BackendErrorCode::ItemNotFound, "the title data lists no terminal drops");
    const CatalogItem* item = content_.FindItem(itemId);
    if (!item)
      Refuse(BackendErrorCode::ItemNotFound, "the terminal drops " + itemId + ", which is not in the catalogue");
    return ClaimTerminalDropResult{itemId, step.GrantItem(*item)};
  });
}

BackendOutcome<ModifyUserVirtualCurrencyResult> BackendRules::ClaimCoffeeShopCoins(
    const std::string& ticket, const ClaimCoffeeShopCoinsRequest& request) {
  return RunOnce<ModifyUserVirtualCurrencyResult>(
      "ClaimCoffeeShopCoins", ticket, request.IdempotencyKey, [&](Step& step) {
        // Taking the claim comes first; an amount outside the range then refuses the call and
        // undoes it, so a wrong amount does not cost the player the waiting time.
        BuildingDrops::TakeClaim(step.tx, content_, step.playerId, BuildingDrops::CoffeeShop, step.now);
        const int base = BuildingDrops::CoffeeShopBase(step.tx, content_, step.playerId);
        // A base of 10 accepts 10 to 19, and a base of 1 accepts only 1. For a base of 0, 2 * base
        // - 1 is -1, below the lower bound; std::max lifts it to 0, so the range never turns
        // upside down.
        if (request.Amount < base || request.Amount > std::max(base, 2 * base - 1)) {
          Refuse(BackendErrorCode::AmountOutOfRange, "the coffee shop pays " + std::to_string(base) + " to " +
                                                         std::to_string(std::max(base, 2 * base - 1)) +
                                                         " coins at its level, not " + std::to_string(request.Amount));
        }
        const auto balance = step.AddToBalance("AC", request.Amount);
        return ModifyUserVirtualCurrencyResult{"AC", static_cast<int>(balance), request.Amount};
      });
}

// [coupons, stores, real money] -------------------------------------------------

BackendOutcome<RedeemCouponResult> BackendRules::RedeemCoupon(const std::string& ticket,
                                                              const RedeemCouponRequest& request) {
  return Run<RedeemCouponResult>("RedeemCoupon", &ticket, [&](Step& step) {
    if (request.CatalogVersion != content_.CatalogVersion()) {
      Refuse(BackendErrorCode::CatalogVersionNotFound, "no catalogue version \"" + request.CatalogVersion + "\"");
    }
    RequireId(request.CouponCode, "CouponCode", limits_.MaxIdLength);
    const Coupon* coupon = content_.FindCoupon(request.CouponCode);
    if (!coupon) Refuse(BackendErrorCode::CouponNotFound, "coupon code not found");
    if (step.tx.IsCouponRedeemed(step.playerId, coupon->Code)) {
      Refuse(BackendErrorCode::CouponAlreadyRedeemed, "coupon already redeemed");
    }
    // The mark is per player and code, so other players can still redeem the same coupon. If a
    // grant below is refused, for instance because a balance would exceed its maximum, the mark is
    // undone and the player can try again later.
    step.tx.MarkCouponRedeemed(step.playerId, coupon->Code, step.now);
    return RedeemCouponResult{step.GrantContents(coupon->Grants)};
  });
}

BackendOutcome<GetStoreItemsResult> BackendRules::GetStoreItems(const std::string& ticket,
                                                                const GetStoreItemsRequest& request) {
  return Run<GetStoreItemsResult>(
      "GetStoreItems", &ticket,
      [&](Step&) {
        const auto* store = content_.FindStore(request.StoreId);
        // An unknown store is an error, while a store that exists without items is answered with
        // an empty list.
        if (!store) Refuse(BackendErrorCode::StoreNotFound, "no store \"" + request.StoreId + "\"");
        return GetStoreItemsResult{*store};
      },
      false);
}

BackendOutcome<CreditPurchaseResult> BackendRules::CreditPurchase(const std::string& ticket,
                                                                  const CreditPurchaseRequest& request) {
  return Run<CreditPurchaseResult>("CreditPurchase", &ticket, [&](Step& step) {
    RequireId(request.ProductId, "ProductId", limits_.MaxIdLength);
    RequireId(request.Receipt.TransactionId, "Receipt.TransactionId", limits_.MaxIdLength);
    // The signature covers the product named in the receipt, so the request's product must be the
    // same one. Otherwise a valid receipt for one product could be used to credit another.
    if (request.Receipt.ProductId != request.ProductId || !receipts_.IsValid(request.Receipt)) {
      Refuse(BackendErrorCode::ReceiptInvalid, "the store receipt is not valid for this product");
    }
    // The lookup takes the transaction id alone, without a player. A receipt is credited once in
    // all, not once per account that presents it.
    if (step.tx.IsTransactionCredited(request.Receipt.TransactionId)) {
      Refuse(BackendErrorCode::ReceiptAlreadyCredited, "this purchase was already credited");
    }
    const CatalogItem* item = content_.FindItem(request.ProductId);
    // This store decides what can be bought with real money: the product must be listed in it with
    // an "RR" price. An "RR" price in the catalogue alone is not enough.
    const auto* gemStore = content_.FindStore("0");
    const bool soldForMoney =
        item && gemStore && std::any_of(gemStore->begin(), gemStore->end(), [&](const StoreItem& s) {
          return s.ItemId == item->ItemId && s.VirtualCurrencyPrices.contains("RR");
        });
    if (!soldForMoney) Refuse(BackendErrorCode::ItemNotFound, request.ProductId + " is not a real-money product");
    // Recorded in the same transaction as the grant. If the grant is refused, the receipt stays
    // uncredited and can be presented again, so a paid purchase is not lost.
    step.tx.MarkTransactionCredited(request.Receipt.TransactionId, step.playerId, request.ProductId, step.now);
    return CreditPurchaseResult{step.GrantItem(*item)};
  });
}

// [level results] ----------------------------------------------------------------

BackendOutcome<SubmitLevelResultResult> BackendRules::SubmitLevelResult(const std::string& ticket,
                                                                        const SubmitLevelResultRequest& request) {
  return Run<SubmitLevelResultResult>("SubmitLevelResult", &ticket, [&](Step& step) {
    // The constructor does not receive the verifier, so a backend can run without one. It then
    // refuses level results up front instead of storing stars it could not check.
    if (!verifier_) Refuse(BackendErrorCode::ServiceUnavailable, "this backend cannot replay level results");
    LevelRunRules::CheckShape(request, limits_.MaxLevelMoves);
    PlayerData progress = StoredProgress::Read(step.tx, step.playerId);
    const int reached = static_cast<int>(progress.LevelStars.size());
    // Indexes count from 0 and the message from 1: with 4 levels reached, indexes 0 to 3 are open,
    // and index 4 is reported as level 5. The check also keeps the accesses to LevelStars below in
    // range.
    if (request.Level < 0 || request.Level >= reached) {
      Refuse(BackendErrorCode::InvalidRequest,
             "level " + std::to_string(request.Level + 1) + " is not reached (" + std::to_string(reached) + " are)");
    }
    int unpaid = 0;
    // The replay sees the run without the boosters that were not paid for, and `unpaid` counts
    // those left out. The stars are thus what the remaining actions earn, which can be fewer than
    // the game showed.
    const SubmitLevelResultRequest paid = LevelRunRules::PaidRun(step.tx, step.playerId, request, unpaid);
    std::string error;
    const auto stars = verifier_->StarsEarned(paid, error);
    if (!stars) Refuse(BackendErrorCode::InvalidRequest, "the run cannot be replayed: " + error);
    // Keeps the replay's answer within the 0 to 3 stars that a level can hold before it is
    // compared and stored.
    const int earned = std::clamp(*stars, 0, 3);
    // Only an improvement is written: 3 over a stored 2 is saved, 1 over 3 is not. Because a level
    // starts at 0, a run that earns no star writes nothing and does not open the next level.
    if (earned > progress.LevelStars[request.Level]) {
      progress.UpdateLevelStars(request.Level, earned);
      progress.UpdateLevelStars(request.Level + 1, 0);
      StoredProgress::Write(step.tx, step.playerId, progress, step.now);
    }
    // Read after the update, so the stored stars already include this run. A weaker run returns
    // both numbers, for example 1 earned and 3 stored.
    return SubmitLevelResultResult{earned, progress.LevelStars[request.Level], unpaid};
  });
}

// [statistics, leaderboards, friends] -------------------------------------------

BackendOutcome<EmptyResult> BackendRules::UpdatePlayerStatistics(const std::string& ticket,
                                                                 const UpdatePlayerStatisticsRequest& request) {
  return Run<EmptyResult>("UpdatePlayerStatistics", &ticket, [&](Step& step) {
    if (request.Statistics.empty()) Refuse(BackendErrorCode::InvalidRequest, "no statistic to update");
    if (request.Statistics.size() > limits_.MaxStatisticsPerRequest)
      Refuse(BackendErrorCode::RequestTooLarge, "too many statistics");
    const auto& allowed = content_.Economy().Statistics;
    // Entries are checked and written one after another. When the third is refused, the first two
    // are undone with the transaction, so an update applies in full or not at all.
    for (const auto& update : request.Statistics) {
      if (std::find(allowed.begin(), allowed.end(), update.StatisticName) == allowed.end()) {
        Refuse(BackendErrorCode::StatisticNotAllowed, "no statistic \"" + update.StatisticName + "\"");
      }
      if (update.Value < 0 || update.Value > content_.Economy().StatisticMaximum) {
        Refuse(BackendErrorCode::AmountOutOfRange, "the value of \"" + update.StatisticName + "\" is out of range");
      }
      step.tx.SetStatistic(step.playerId, update.StatisticName, update.Value, step.now);
    }
    return EmptyResult{};
  });
}

namespace {

// Declared here because both leaderboard calls below use it before its definition.
std::vector<LeaderboardEntry> AroundPlayer(IBackendTransaction& tx, const std::vector<StatisticRecord>& rows,
                                           const std::string& playerId,
                                           const GetLeaderboardAroundPlayerRequest& request, int maxEntries);

}  // namespace

BackendOutcome<GetLeaderboardAroundPlayerResult> BackendRules::GetLeaderboardAroundPlayer(
    const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request) {
  return Run<GetLeaderboardAroundPlayerResult>(
      "GetLeaderboardAroundPlayer", &ticket,
      [&](Step& step) {
        const auto& allowed = content_.Economy().Statistics;
        if (std::find(allowed.begin(), allowed.end(), request.StatisticName) == allowed.end()) {
          Refuse(BackendErrorCode::StatisticNotAllowed, "no statistic \"" + request.StatisticName + "\"");
        }
        // The order in which the storage returns the rows is the ranking; AroundPlayer takes it as
        // it is and does not sort.
        return GetLeaderboardAroundPlayerResult{AroundPlayer(step.tx, step.tx.Statistic(request.StatisticName),
                                                             step.playerId, request, limits_.MaxLeaderboardEntries)};
      },
      false);
}

BackendOutcome<GetLeaderboardAroundPlayerResult> BackendRules::GetFriendLeaderboardAroundPlayer(
    const std::string& ticket, const GetLeaderboardAroundPlayerRequest& request) {
  return Run<GetLeaderboardAroundPlayerResult>(
      "GetFriendLeaderboardAroundPlayer", &ticket,
      [&](Step& step) {
        const auto& allowed = content_.Economy().Statistics;
        if (std::find(allowed.begin(), allowed.end(), request.StatisticName) == allowed.end()) {
          Refuse(BackendErrorCode::StatisticNotAllowed, "no statistic \"" + request.StatisticName + "\"");
        }
        auto friends = step.tx.Friends(step.playerId);
        std::set<std::string> circle(friends.begin(), friends.end());
        // AddFriend refuses the player's own id, so the list of friends does not hold it. Without
        // this line the players would be missing from their own board.
        circle.insert(step.playerId);
        std::vector<StatisticRecord> rows;
        for (auto& row : step.tx.Statistic(request.StatisticName)) {
          // Filtering keeps the order, so the positions then count within the circle. Someone
          // fortieth overall with one better friend gets position 1, counted from 0.
          if (circle.contains(row.PlayerId)) rows.push_back(row);
        }
        return GetLeaderboardAroundPlayerResult{
            AroundPlayer(step.tx, rows, step.playerId, request, limits_.MaxLeaderboardEntries)};
      },
      false);
}

namespace {

// The window of at most `maxEntries` ranked rows with the player near its
// middle; positions count from the top of `rows`. A player without the
// statistic is not ranked, and the window then starts at the top.
std::vector<LeaderboardEntry> AroundPlayer(IBackendTransaction& tx, const std::vector<StatisticRecord>& rows,
                                           const std::string& playerId,
                                           const GetLeaderboardAroundPlayerRequest& request, int maxEntries) {
  // The client's wish is brought into 1 to maxEntries: 0 becomes 1, and 500 becomes 20 with the
  // default limit. std::clamp needs maxEntries to be at least 1.
  const int count = std::clamp(request.MaxResultsCount, 1, maxEntries);
  const int size = static_cast<int>(rows.size());
  auto self = std::find_if(rows.begin(), rows.end(), [&](const StatisticRecord& r) { return r.PlayerId == playerId; });
  int start = 0;
  if (self != rows.end()) {
    const int index = static_cast<int>(self - rows.begin());
    // Half the window goes above the player, and the window is pushed back into the list at both
    // ends. With 100 rows and a count of 20, index 50 starts at 40, index 3 at 0, and index 98 at
    // 80 instead of 88. With fewer rows than the count, the upper bound is 0 and the whole list is
    // shown.
    start = std::clamp(index - count / 2, 0, std::max(0, size - count));
  }
  std::vector<LeaderboardEntry> entries;
  for (int i = start; i < std::min(size, start + count); ++i) {
    LeaderboardEntry entry;
    // The index in `rows` and not in the window, counted from 0; the leader has position 0.
    entry.Position = i;
    entry.PlayerId = rows[i].PlayerId;
    entry.StatValue = rows[i].Value;
    // A row whose player is not found stays in the list with its id and value, so the positions
    // after it do not shift.
    if (auto player = tx.FindPlayer(rows[i].PlayerId)) {
      if (request.ShowDisplayName) entry.DisplayName = player->DisplayName;
      if (request.ShowAvatarUrl) entry.AvatarUrl = player->AvatarUrl;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

BackendOutcome<EmptyResult> BackendRules::AddFriend(const std::string& ticket, const AddFriendRequest& request) {
  return Run<EmptyResult>("AddFriend", &ticket, [&](Step& step) {
    RequireId(request.FriendTitleDisplayName, "FriendTitleDisplayName", limits_.MaxIdLength);
    auto found = step.tx.FindPlayerByDisplayName(request.FriendTitleDisplayName);
    // Names are unique without letter case, but a friend is found only by the exact name.
    if (!found || found->DisplayName != request.FriendTitleDisplayName) {
      Refuse(BackendErrorCode::PlayerNotFound, "no player is called \"" + request.FriendTitleDisplayName + "\"");
    }
    if (found->PlayerId == step.playerId)
      Refuse(BackendErrorCode::InvalidRequest, "you cannot add yourself as a friend");
    auto friends = step.tx.Friends(step.playerId);
    if (std::find(friends.begin(), friends.end(), found->PlayerId) != friends.end()) {
      Refuse(BackendErrorCode::FriendAlreadyAdded, "\"" + request.FriendTitleDisplayName + "\" is already a friend");
    }
    // The list is read before the addition, hence >= and not >: with the default limit of 100, the
    // hundredth friend is accepted and the next one refused.
    if (friends.size() >= limits_.MaxFriends) {
      Refuse(BackendErrorCode::LimitReached, "a player has at most " + std::to_string(limits_.MaxFriends) + " friends");
    }
    // Adds only to the caller's own list. The other player's list is untouched;
    // OperatorMakeFriends shows that a mutual friendship takes two calls.
    step.tx.AddFriend(step.playerId, found->PlayerId);
    return EmptyResult{};
  });
}

BackendOutcome<EmptyResult> BackendRules::RemoveFriend(const std::string& ticket, const RemoveFriendRequest& request) {
  return Run<EmptyResult>("RemoveFriend", &ticket, [&](Step& step) {
    RequireId(request.FriendPlayerId, "FriendPlayerId", limits_.MaxIdLength);
    auto friends = step.tx.Friends(step.playerId);
    // Removing someone who is not on the list is an error and not a silent success, which tells a
    // client that its own list is out of date.
    if (std::find(friends.begin(), friends.end(), request.FriendPlayerId) == friends.end()) {
      Refuse(BackendErrorCode::NotAFriend, "that player is not a friend");
    }
    step.tx.RemoveFriend(step.playerId, request.FriendPlayerId);
    return EmptyResult{};
  });
}

// [operator] ---------------------------------------------------------------------

namespace {

PlayerRecord RequirePlayer(IBackendTransaction& tx, const std::string& customId) {
  auto player = tx.FindPlayerByCustomId(customId);
  if (!player) Refuse(BackendErrorCode::AccountNotFound, "no player with custom id \"" + customId + "\"");
  // Without a ticket, Run cannot lock the player, so it happens here. The record was read before
  // the lock; the operator calls that change a player use only its id and read balances and items
  // again afterwards.
  tx.LockPlayer(player->PlayerId);
  return *player;
}

}  // namespace

BackendOutcome<PlayerReport> BackendRules::OperatorInspect(const std::string& customId) {
  return Run<PlayerReport>("inspect", nullptr, [&](Step& step) {
    PlayerReport report;
    report.Player = RequirePlayer(step.tx, customId);
    const std::string& id = report.Player.PlayerId;
    report.Balances = step.tx.Balances(id);
    report.Items = step.tx.Items(id);
    report.UserData = step.tx.UserData(id);
    report.Friends = step.tx.Friends(id);
    for (const auto& name : content_.Economy().Statistics) {
      // Statistics are read as whole rankings, so one player's value is found by going through all
      // rows of each name. A statistic the player never set is left out of the report instead of
      // appearing as 0.
      for (const auto& row : step.tx.Statistic(name)) {
        if (row.PlayerId == id) report.Statistics[name] = row.Value;
      }
    }
    return report;
  });
}

BackendOutcome<std::vector<ItemInstance>> BackendRules::OperatorGrantItem(const std::string& customId,
                                                                          const std::string& itemId) {
  return Run<std::vector<ItemInstance>>("grant", nullptr, [&](Step& step) {
    // The Step from Run has no player in an operator call, so the grant needs one of its own. It
    // follows the same stacking, bundle and limit rules as a purchase, but asks for no price.
    Step player(step.tx, content_, limits_, step.now, RequirePlayer(step.tx, customId).PlayerId);
    const CatalogItem* item = content_.FindItem(itemId);
    if (!item) Refuse(BackendErrorCode::ItemNotFound, "no catalogue item \"" + itemId + "\"");
    return player.GrantItem(*item);
  });
}

BackendOutcome<ModifyUserVirtualCurrencyResult> BackendRules::OperatorGrantCurrency(const std::string& customId,
                                                                                    const std::string& currency,
                                                                                    int amount) {
  return Run<ModifyUserVirtualCurrencyResult>("grant", nullptr, [&](Step& step) {
    Step player(step.tx, content_, limits_, step.now, RequirePlayer(step.tx, customId).PlayerId);
    if (!content_.Economy().StartingBalances.contains(currency)) {
      Refuse(BackendErrorCode::CurrencyNotAllowed, "no virtual currency " + currency);
    }
    if (amount == 0) Refuse(BackendErrorCode::AmountOutOfRange, "the amount must not be 0");
    // A negative amount takes currency away, and TakeFromBalance refuses to go below zero: -50
    // with 30 held changes nothing. The amount is widened before the sign is turned, because the
    // negation of the smallest int does not fit an int.
    const auto balance = amount > 0 ? player.AddToBalance(currency, amount)
                                    : player.TakeFromBalance(currency, -static_cast<std::int64_t>(amount));
    return ModifyUserVirtualCurrencyResult{currency, static_cast<int>(balance), amount};
  });
}

BackendOutcome<EmptyResult> BackendRules::OperatorSetUserData(const std::string& customId, const std::string& key,
                                                              const std::string& value) {
  return Run<EmptyResult>("set-data", nullptr, [&](Step& step) {
    const auto player = RequirePlayer(step.tx, customId);
    RequireId(key, "key", limits_.MaxUserDataKeyLength);
    if (value.size() > limits_.MaxUserDataValueLength)
      Refuse(BackendErrorCode::RequestTooLarge, "the value is too long");
    // Writes the key exactly as given. This includes the progress keys that UpdateUserData merges
    // instead of storing, so an operator can set stars directly here.
    step.tx.SetUserData(player.PlayerId, key, value, step.now);
    return EmptyResult{};
  });
}

BackendOutcome<EmptyResult> BackendRules::OperatorReset(const std::string& customId) {
  return Run<EmptyResult>("reset", nullptr, [&](Step& step) {
    Step player(step.tx, content_, limits_, step.now, RequirePlayer(step.tx, customId).PlayerId);
    // The wipe must come first. The starting balances overwrite old ones, but starting items are
    // added, so without it a stackable item would grow with each reset.
    step.tx.DeletePlayerState(player.playerId);
    player.GiveStartingState();
    return EmptyResult{};
  });
}

BackendOutcome<PlayerRecord> BackendRules::OperatorCreatePlayer(const std::string& customId,
                                                                const std::string& displayName,
                                                                const std::string& avatar) {
  return Run<PlayerRecord>("create-player", nullptr, [&](Step& step) {
    RequireId(customId, "custom id", limits_.MaxIdLength);
    if (step.tx.FindPlayerByCustomId(customId))
      Refuse(BackendErrorCode::InvalidRequest, "a player with custom id \"" + customId + "\" exists already");
    PlayerRecord created;
    created.PlayerId = BackendCrypto::RandomHex(8);
    created.CustomId = customId;
    created.CreatedAt = step.now;
    // The id is brand new, so any holder of the name counts as another player. The check comes
    // before the insert, and SetDisplayName stores the name once the player exists.
    const std::string name = CheckedDisplayName(step.tx, limits_, displayName, created.PlayerId);
    step.tx.InsertPlayer(created);
    step.tx.SetDisplayName(created.PlayerId, name);
    // The record is what the caller receives, so values written through the transaction are copied
    // into it by hand; the avatar below is treated the same way.
    created.DisplayName = name;
    if (!avatar.empty()) {
      const CatalogItem* item = content_.FindItem(avatar);
      // Being in the catalogue is not enough: the id must also begin with "avatar", so a booster
      // cannot become a picture. The player is already inserted at this point, and the refusal
      // takes the insert back.
      if (!item || !avatar.starts_with("avatar"))
        Refuse(BackendErrorCode::ItemNotFound, "no avatar \"" + avatar + "\" in the catalogue");
      step.tx.SetAvatarUrl(created.PlayerId, avatar);
      created.AvatarUrl = avatar;
    }
    Step(step.tx, content_, limits_, step.now, created.PlayerId).GiveStartingState();
    return created;
  });
}

BackendOutcome<EmptyResult> BackendRules::OperatorSetStars(const std::string& customId, int stars) {
  return Run<EmptyResult>("set-stars", nullptr, [&](Step& step) {
    constexpr int MaxStars = 3 * 1000;
    if (stars < 0 || stars > MaxStars)
      Refuse(BackendErrorCode::AmountOutOfRange, "the stars must be from 0 to " + std::to_string(MaxStars));
    const auto player = RequirePlayer(step.tx, customId);
    // Spreads the stars over as few levels as possible. 7 stars give 3, 3, 1 and then 0 for the
    // next level; 6 give 3, 3, 0; 0 stars leave just the first level reached.
    std::vector<int> levels(static_cast<size_t>(stars / 3), 3);
    if (stars % 3 != 0) levels.push_back(stars % 3);
    levels.push_back(0);  // the next level is reached
    constexpr size_t PerGroup = 100;
    // Each user data key holds up to 100 levels. The maximum of 3000 stars makes 1001 entries, so
    // the keys run from level_group_0 to level_group_10, and the last one holds a single 0.
    for (size_t group = 0; group * PerGroup < levels.size(); ++group) {
      std::string array;
      for (size_t i = group * PerGroup; i < std::min(levels.size(), (group + 1) * PerGroup); ++i) {
        // The comma is added before each number but the first, so 7 stars end up as
        // {"array":[3,3,1,0]} in one key.
        array += (array.empty() ? "" : ",") + std::to_string(levels[i]);
      }
      step.tx.SetUserData(player.PlayerId, "level_group_" + std::to_string(group), "{\"array\":[" + array + "]}",
                          step.now);
    }
    // Counts only levels with full stars: 7 stars give the value 2, although a third level has one
    // star. This keeps the ranking in step with the stars just written.
    step.tx.SetStatistic(player.PlayerId, "level", stars / 3, step.now);
    return EmptyResult{};
  });
}

BackendOutcome<EmptyResult> BackendRules::OperatorMakeFriends(const std::string& customId,
                                                              const std::string& friendCustomId) {
  return Run<EmptyResult>("befriend", nullptr, [&](Step& step) {
    const auto one = RequirePlayer(step.tx, customId);
    const auto other = RequirePlayer(step.tx, friendCustomId);
    if (one.PlayerId == other.PlayerId) Refuse(BackendErrorCode::InvalidRequest, "a player cannot befriend itself");
    // Writes the friendship in both directions and looks at each one separately. If one side
    // already had the other as a friend, only the missing half is added, and repeating the call
    // changes nothing.
    for (const auto& [from, to] : {std::pair{one, other}, std::pair{other, one}}) {
      auto friends = step.tx.Friends(from.PlayerId);
      if (std::find(friends.begin(), friends.end(), to.PlayerId) == friends.end())
        step.tx.AddFriend(from.PlayerId, to.PlayerId);
    }
    return EmptyResult{};
  });
}

BackendOutcome<std::vector<LeaderboardEntry>> BackendRules::OperatorLeaderboard(const std::string& statistic,
                                                                                const std::string* friendsOfCustomId) {
  return Run<std::vector<LeaderboardEntry>>("leaderboard", nullptr, [&](Step& step) {
    const auto& allowed = content_.Economy().Statistics;
    if (std::find(allowed.begin(), allowed.end(), statistic) == allowed.end())
      Refuse(BackendErrorCode::StatisticNotAllowed, "no statistic \"" + statistic + "\"");
    std::set<std::string> circle;
    // A null pointer asks for the ranking of everyone. With a player given, the circle is that
    // player and the friends, as on the game's friend board, but the list is complete and not cut
    // to a window.
    if (friendsOfCustomId) {
      const auto player = RequirePlayer(step.tx, *friendsOfCustomId);
      for (auto& id : step.tx.Friends(player.PlayerId)) circle.insert(id);
      circle.insert(player.PlayerId);
    }
    std::vector<LeaderboardEntry> entries;
    int position = 0;
    for (const auto& row : step.tx.Statistic(statistic)) {
      if (friendsOfCustomId && !circle.contains(row.PlayerId)) continue;
      LeaderboardEntry entry;
      // Raised only for rows that are kept, so the positions within a circle run 0, 1, 2 without
      // gaps.
      entry.Position = position++;
      entry.PlayerId = row.PlayerId;
      entry.StatValue = row.Value;
      if (auto player = step.tx.FindPlayer(row.PlayerId)) {
        entry.DisplayName = player->DisplayName;
        entry.AvatarUrl = player->AvatarUrl;
      }
      entries.push_back(std::move(entry));
    }
    return entries;
  });
}

BackendOutcome<std::vector<PlayerRecord>> BackendRules::OperatorPlayers() {
  return Run<std::vector<PlayerRecord>>("players", nullptr, [&](Step& step) { return step.tx.Players(); });
}

BackendOutcome<std::vector<LeaderboardEntry>> BackendRules::OperatorLeaderboardTop(const std::string& statistic,
                                                                                   int count) {
  return Run<std::vector<LeaderboardEntry>>("leaderboard", nullptr, [&](Step& step) {
    const auto& allowed = content_.Economy().Statistics;
    if (std::find(allowed.begin(), allowed.end(), statistic) == allowed.end()) {
      Refuse(BackendErrorCode::StatisticNotAllowed, "no statistic \"" + statistic + "\"");
    }
    // Asks for display names but not for avatars, so the avatar field of the entries stays unset.
    GetLeaderboardAroundPlayerRequest request{statistic, count, true, false};
    // Nobody is centred here, so the window starts at the top. The count serves as its own limit,
    // which lets an operator see more rows than MaxLeaderboardEntries allows a player. std::max
    // keeps the upper bound of the clamp at 1 or more, so a count of 0 or -5 yields one row.
    return AroundPlayer(step.tx, step.tx.Statistic(statistic), "", request, std::max(1, count));
  });
}
