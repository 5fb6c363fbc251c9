/*
 * Works out level rewards from the level index, the stars, the catalogue and the stored stars,
 * without changing any of them.
 */
#include "services/PuzzleRewardService.h"

#include <cmath>

PuzzleRewardService::PuzzleRewardService(IPlayerDataService& playerData, ICatalogService& catalog)
    : playerData_(playerData), catalog_(catalog) {}

int PuzzleRewardService::CalculateAirCoinReward(int level, int stars) const {
  // Index 99 is the curve's midpoint: 33000 / 2 = 16500, scale 1000, base 16000, so three stars
  // pay 32000.
  const double a = 33000.0 / (std::exp(-0.05 * (level - 99)) + 1.0);
  const double b = std::floor(std::log10(a)) - 1.0;
  const double scale = std::pow(10.0, b);
  const double base = scale * std::floor(a / scale);
  const double factor = stars == 3 ? 2.0 : stars == 2 ? 1.5 : 1.0;
  return static_cast<int>(factor * base);
}

const CatalogItem* PuzzleRewardService::GetUniqueLevelReward(int level, int /*stars*/) const {
  return catalog_.GetCatalogItembyId("puzzle_level" + std::to_string(level + 1));
}

// No separate flag is read: stored stars equal to or above the asked number count as claimed.
bool PuzzleRewardService::IsUniqueRewardClaimed(int level, int stars) const {
  const PlayerData* data = playerData_.PlayerData();
  if (!data || level < 0) return false;
  return level < static_cast<int>(data->LevelStars.size()) && data->LevelStars[level] >= stars;
}
