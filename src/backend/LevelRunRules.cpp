/*
 * Guards what a level run may claim before its replay. CheckShape refuses a malformed run
 * outright, while PaidRun quietly drops booster applications without a credit. The credits are
 * held values in the storage, one counter per item, raised by CreditConsumedUses and lowered by
 * PaidRun, so the two must agree on the name CreditName builds.
 */
#include "backend/LevelRunRules.h"

#include <map>

#include "backend/BackendRefusal.h"

namespace {

std::string CreditName(const std::string& itemId) { return "unreplayed-uses:" + itemId; }

}  // namespace

namespace LevelRunRules {

void CheckShape(const SubmitLevelResultRequest& run, size_t maxActions) {
  if (run.Actions.size() > maxActions) {
    Refuse(BackendErrorCode::RequestTooLarge, "a run has at most " + std::to_string(maxActions) + " actions");
  }
  // Starting at -1 makes one comparison cover the lowest tick as well: -1, 0, 0, 5 passes, while a
  // first tick of -2 or a 3 after a 5 is refused.
  int tick = -1;
  for (const auto& action : run.Actions) {
    if (action.Kind != "swap" && action.Kind != "undo" && action.Kind != "door" && action.Kind != "booster") {
      Refuse(BackendErrorCode::InvalidRequest,
             "an action is a swap, undo, door or booster, not \"" + action.Kind + "\"");
    }
    if (action.Kind == "door" && action.Door != 0 && action.Door != 1)
      Refuse(BackendErrorCode::InvalidRequest, "a door press must be 0 (up) or 1 (down)");
    if (action.Tick < tick) Refuse(BackendErrorCode::InvalidRequest, "the actions are not in the order of their ticks");
    tick = action.Tick;
  }
}

void CreditConsumedUses(IBackendTransaction& tx, const std::string& playerId, const std::string& itemId, int count) {
  const std::string name = CreditName(itemId);
  tx.SetHeldValue(playerId, name, tx.HeldValue(playerId, name).value_or(0) + count);
}

// Adds to `unpaid` without resetting it, so the caller sets its start value. With one credit and
// two applications of a booster, the first is kept, the second is counted in `unpaid` and 0 is
// written back.
SubmitLevelResultRequest PaidRun(IBackendTransaction& tx, const std::string& playerId,
                                 const SubmitLevelResultRequest& run, int& unpaid) {
  SubmitLevelResultRequest paid{run.Level, {}};
  std::map<std::string, std::int64_t> credits;  // left, per item, as this run spends them
  for (const auto& action : run.Actions) {
    if (action.Kind != "booster") {
      paid.Actions.push_back(action);
      continue;
    }
    const std::string itemId = std::to_string(action.Booster);
    auto credit = credits.find(itemId);
    if (credit == credits.end()) {
      // Read once per item, at its first application; later ones spend the local count, which is
      // stored only after the loop.
      credit = credits.emplace(itemId, tx.HeldValue(playerId, CreditName(itemId)).value_or(0)).first;
    }
    if (credit->second > 0) {
      --credit->second;
      paid.Actions.push_back(action);
    } else {
      ++unpaid;
    }
  }
  for (const auto& [itemId, left] : credits) tx.SetHeldValue(playerId, CreditName(itemId), left);
  return paid;
}

}  // namespace LevelRunRules
