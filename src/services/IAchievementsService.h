#pragma once

#include <functional>
#include <string>
#include <vector>

#include "signals/values/CatalogItem.h"

class IAchievementsService {
 public:
  virtual ~IAchievementsService() = default;
  // The catalogue items tagged "achievement", as the catalogue listed them.
  virtual const std::vector<CatalogItem>& GetAchievements() const = 0;
  // The uses left of the player's achievement item: the level reached.
  virtual int GetAchievementLevel(const std::string& achievementId) const = 0;
  // The reward container achievementId + "_" + level, or null.
  virtual const CatalogItem* GetAchievementReward(const std::string& achievementId, int level) const = 0;
  // True when the player holds no uses of that reward (also for a level not reached).
  virtual bool IsAchievementRewardClaimed(const std::string& achievementId, int level) const = 0;
  // Opens the player's reward container; the callback runs once the opening
  // answered, whatever the answer, and never when there is none to open.
  virtual void ClaimAchievementReward(const std::string& achievementId, int level, std::function<void()> callback) = 0;
};
