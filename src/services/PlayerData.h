// PlayerData: the player's stored progress, changed locally and uploaded whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PlayerData {
  std::vector<int> LevelStars;
};
