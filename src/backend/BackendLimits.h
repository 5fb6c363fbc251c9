// BackendLimits: the sizes the backend accepts. Requests beyond them are
// refused with a clear error before anything is stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/util/UtcClock.h"

struct BackendLimits {
  std::int64_t SessionLifetime = 24 * engine::TicksPerHour;  // a ticket is refused after this
  size_t MaxIdLength = 128;                                  // custom ids, item ids, instance ids, player ids, codes
  size_t MaxUserDataKeyLength = 64;
  size_t MaxUserDataValueLength = 16 * 1024;
  size_t MaxUserDataKeysPerRequest = 64;
  size_t MaxUserDataKeysPerPlayer = 300;
  size_t MaxRequestBytes = 256 * 1024;
  size_t MinDisplayNameLength = 3;  // in characters, after trimming
  size_t MaxDisplayNameLength = 25;
  size_t MaxAvatarUrlLength = 256;
  size_t MaxFriends = 100;
  int MaxLeaderboardEntries = 20;
  int MaxConsumeCount = 1000;
  size_t MaxStatisticsPerRequest = 10;
  int MaxGrantDepth = 4;        // bundles inside bundles
  size_t MaxLevelMoves = 1000;  // actions of one submitted run
};
