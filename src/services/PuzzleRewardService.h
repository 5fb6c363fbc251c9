// PuzzleRewardService: the air coins of a finished level and its one-time
// three-star reward.
#pragma once

#include "services/ICatalogService.h"
#include "services/IPlayerDataService.h"
#include "services/IPuzzleRewardService.h"

class PuzzleRewardService final : public IPuzzleRewardService {
 public:
  PuzzleRewardService(IPlayerDataService& playerData, ICatalogService& catalog);

  // A logistic curve over the level index, cut to its two leading digits,
  // times 1, 1.5 or 2 for one, two or three stars.
  int CalculateAirCoinReward(int level, int stars) const override;
  const CatalogItem* GetUniqueLevelReward(int level, int stars) const override;
  bool IsUniqueRewardClaimed(int level, int stars) const override;

 private:
  IPlayerDataService& playerData_;
  ICatalogService& catalog_;
};
