/*
 * Answers what a level's star count earns, in AirCoins or as a catalogue item, and whether that
 * was claimed.
 */
#pragma once

#include "signals/values/CatalogItem.h"

class IPuzzleRewardService {
 public:
  virtual ~IPuzzleRewardService() = default;
  // `level` is the level index, from 0.
  virtual int CalculateAirCoinReward(int level, int stars) const = 0;
  virtual const CatalogItem* GetUniqueLevelReward(int level, int stars) const = 0;
  virtual bool IsUniqueRewardClaimed(int level, int stars) const = 0;
};
