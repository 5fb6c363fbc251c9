// LevelRunRules: what the backend checks of a submitted level run before it
// replays it. A booster application counts only when the backend consumed a
// use of that booster for the player that no earlier run has been credited
// with: consuming a use (ConsumeItem) leaves one credit, a submitted run
// spends one per application it claims. An application without a credit is
// left out of the replay, so a run never gains from a booster the player
// did not pay for, while the rest of an honest run whose consumption was
// lost still counts.
#pragma once

#include <string>

#include "backend/BackendRequests.h"
#include "backend/IBackendStorage.h"

namespace LevelRunRules {

// Refuses a run the game cannot have made: more than `maxActions` actions, an
// unknown kind, a door that is none, a tick below -1 or out of order.
void CheckShape(const SubmitLevelResultRequest& run, size_t maxActions);

// Records `count` consumed uses of `itemId`, available to the next runs.
void CreditConsumedUses(IBackendTransaction& tx, const std::string& playerId, const std::string& itemId, int count);

// The run to replay: the booster applications a credit covers (spent now),
// the others dropped and counted in `unpaid`.
SubmitLevelResultRequest PaidRun(IBackendTransaction& tx, const std::string& playerId,
                                 const SubmitLevelResultRequest& run, int& unpaid);

}  // namespace LevelRunRules
