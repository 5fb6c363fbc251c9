/*
 * Decides whether an item given at no price has been earned, trying the kinds of item in a fixed
 * order: level rewards, then achievements, then the rewards of an achievement's levels. Progress
 * is read through the transaction passed in, and claims are written to the same one, so a claim
 * vanishes with the rest if the caller's work throws. One-time claims are kept as redeemed coupons
 * under keys starting with "reward:" or "reward-doubled:". The code after each Refuse relies on it
 * not returning.
 */
#include "backend/FreeGrantRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "backend/BackendRefusal.h"
#include "backend/BuildingDrops.h"
#include "backend/StoredProgress.h"

namespace {

// Whole days by integer division, so the daily advert count starts anew at midnight UTC, not 24
// hours after a claim.
std::int64_t UtcDay(std::int64_t ticks) { return ticks / engine::TicksPerDay; }

// N of "<prefix>N", N from 1; none for any other id.
std::optional<int> RewardNumber(const std::string& itemId, const std::string& prefix) {
  // One to six digits must follow the prefix, which keeps the number at 999999 or below and the
  // sum in the loop far from overflowing an int. "account_level12" gives 12; a bare
  // "account_level" gives none.
  if (!itemId.starts_with(prefix) || itemId.size() == prefix.size() || itemId.size() > prefix.size() + 6) return {};
  int number = 0;
  for (size_t i = prefix.size(); i < itemId.size(); ++i) {
    if (itemId[i] < '0' || itemId[i] > '9') return {};
    number = number * 10 + (itemId[i] - '0');
  }
  // Zero is no level, and callers index with N - 1, so "puzzle_level0" must not come back as a
  // number.
  return number > 0 ? std::optional<int>(number) : std::nullopt;
}

bool IsAchievement(const CatalogItem& item) {
  return std::find(item.Tags.begin(), item.Tags.end(), "achievement") != item.Tags.end();
}

// Entry i is the counter needed to go from level i to level i + 1. Absent or malformed data gives
// an empty list, which CheckAchievementLevel treats as an achievement with no level left to give.
// The parse reports bad JSON through a discarded value instead of an exception, and the object
// test then rejects it.
std::vector<int> Requirements(const CatalogItem& achievement) {
  if (!achievement.CustomData) return {};
  const auto data = nlohmann::json::parse(*achievement.CustomData, nullptr, false);
  std::vector<int> requirements;
  if (!data.is_object() || !data.contains("requirements") || !data["requirements"].is_array()) return requirements;
  // An entry that is no number still takes its place, as 0, so that later thresholds stay at their
  // own level.
  for (const auto& value : data["requirements"]) requirements.push_back(value.is_number() ? value.get<int>() : 0);
  return requirements;
}

// The achievement's level: the uses of its item the player holds.
int AchievementLevel(IBackendTransaction& tx, const std::string& playerId, const std::string& achievementId) {
  const auto instance = tx.FindFirstItemOf(playerId, achievementId);
  return instance ? instance->RemainingUses.value_or(0) : 0;
}

// Given once, and once more for a watched advert within the day's advert rewards.
void ClaimOnceAndOnceDoubled(IBackendTransaction& tx, const std::string& playerId, const std::string& itemId,
                             int advertLimit, std::int64_t now) {
  // The first claim costs no advert. A second call for the same item is taken as the doubled
  // claim, and a third is refused.
  const std::string first = "reward:" + itemId;
  const std::string doubled = "reward-doubled:" + itemId;
  if (!tx.IsCouponRedeemed(playerId, first)) {
    tx.MarkCouponRedeemed(playerId, first, now);
    return;
  }
  if (tx.IsCouponRedeemed(playerId, doubled))
    Refuse(BackendErrorCode::CouponAlreadyRedeemed, itemId + " was already given, and doubled");
  const std::int64_t today = UtcDay(now);
  const int adverts = tx.AdvertRewards(playerId, today);
  // With a limit of 5, a count of 4 passes and is stored as 5; the next doubled claim that day is
  // refused before anything is written.
  if (adverts >= advertLimit) {
    Refuse(BackendErrorCode::AdvertLimitReached,
           "no advert reward left today to double " + itemId + " (" + std::to_string(advertLimit) + " a day)");
  }
  tx.SetAdvertRewards(playerId, today, adverts + 1);
  tx.MarkCouponRedeemed(playerId, doubled, now);
}

// False means the id is no level reward and the caller should try the other kinds; true means the
// claim was earned and recorded.
bool CheckLevelReward(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId,
                      const std::string& itemId, std::int64_t now) {
  const auto account = RewardNumber(itemId, "account_level");
  const auto puzzle = RewardNumber(itemId, "puzzle_level");
  if (!account && !puzzle) return false;
  const PlayerData progress = StoredProgress::Read(tx, playerId);
  if (account && progress.PlayerLevel() < *account) {
    Refuse(BackendErrorCode::LimitReached, itemId + " needs account level " + std::to_string(*account) +
                                               "; the stars give " + std::to_string(progress.PlayerLevel()));
  }
  // The size test must come first: with 3 stored levels, "puzzle_level4" is refused there instead
  // of reading past the end. Level N is at index N - 1.
  if (puzzle && (*puzzle > static_cast<int>(progress.LevelStars.size()) || progress.LevelStars[*puzzle - 1] < 3)) {
    Refuse(BackendErrorCode::LimitReached, itemId + " needs three stars on level " + std::to_string(*puzzle));
  }
  ClaimOnceAndOnceDoubled(tx, playerId, itemId, content.AdvertRewardsDailyLimit(), now);
  return true;
}

// The counter of an achievement as the backend holds it; none for one it does not.
std::optional<int> HeldCounter(IBackendTransaction& tx, const std::string& playerId, const std::string& achievementId) {
  if (achievementId == "achievement_star") return StoredProgress::Read(tx, playerId).TotalStars();
  if (achievementId == "achievement_upgrade") return BuildingDrops::LevelSum(tx, playerId);
  return std::nullopt;
}

// Records no claim, since the uses held already tell the level. With requirements 10, 25, 50 and
// level 1 held, the counter must be at least 25; with level 3 held, the item is refused.
void CheckAchievementLevel(IBackendTransaction& tx, const std::string& playerId, const CatalogItem& achievement) {
  const std::vector<int> requirements = Requirements(achievement);
  const int level = AchievementLevel(tx, playerId, achievement.ItemId);
  // This test also guards the index below: past it, level is less than the number of requirements.
  if (level >= static_cast<int>(requirements.size())) {
    Refuse(BackendErrorCode::LimitReached,
           achievement.ItemId + " is at its last level (" + std::to_string(requirements.size()) + ")");
  }
  const auto counter = HeldCounter(tx, playerId, achievement.ItemId);
  // Without a held counter the threshold is skipped, and only the number of levels limits the
  // grant.
  if (counter && *counter < requirements[static_cast<size_t>(level)]) {
    Refuse(BackendErrorCode::LimitReached, achievement.ItemId + " level " + std::to_string(level + 1) + " needs " +
                                               std::to_string(requirements[static_cast<size_t>(level)]) +
                                               "; the backend counts " + std::to_string(*counter));
  }
}

// "<achievement>_N": the achievement whose reward it is, and N.
std::optional<std::pair<const CatalogItem*, int>> AchievementReward(const BackendContent& content,
                                                                    const std::string& itemId) {
  // The last underscore splits the id, because achievement ids contain underscores themselves:
  // "achievement_star_2" gives "achievement_star" and 2.
  const auto underscore = itemId.rfind('_');
  if (underscore == std::string::npos) return std::nullopt;
  const CatalogItem* achievement = content.FindItem(itemId.substr(0, underscore));
  if (!achievement || !IsAchievement(*achievement)) return std::nullopt;
  const auto number = RewardNumber(itemId, itemId.substr(0, underscore + 1));
  if (!number) return std::nullopt;
  return std::make_pair(achievement, *number);
}

}  // namespace

namespace FreeGrantRules {

// An achievement's own item returns before the split by underscore, so that only other items are
// looked at as rewards of an achievement.
void Check(IBackendTransaction& tx, const BackendContent& content, const std::string& playerId, const CatalogItem& item,
           std::int64_t now) {
  if (CheckLevelReward(tx, content, playerId, item.ItemId, now)) return;
  if (IsAchievement(item)) {
    CheckAchievementLevel(tx, playerId, item);
    return;
  }
  if (const auto reward = AchievementReward(content, item.ItemId)) {
    const auto& [achievement, level] = *reward;
    // Reaching a higher level keeps lower rewards open: at level 3, the rewards 1, 2 and 3 can
    // each still be claimed once.
    if (AchievementLevel(tx, playerId, achievement->ItemId) < level) {
      Refuse(BackendErrorCode::LimitReached,
             item.ItemId + " needs " + achievement->ItemId + " at level " + std::to_string(level));
    }
    const std::string claim = "reward:" + item.ItemId;
    if (tx.IsCouponRedeemed(playerId, claim))
      Refuse(BackendErrorCode::CouponAlreadyRedeemed, item.ItemId + " was already given");
    tx.MarkCouponRedeemed(playerId, claim, now);
  }
}

}  // namespace FreeGrantRules
