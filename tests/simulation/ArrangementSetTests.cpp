// The set of found arrangements: what goes in is found again, twice in is
// once, and growing keeps everything.
#include <gtest/gtest.h>

#include <random>

#include "simulation/solver/ArrangementSet.h"

TEST(ArrangementSet, FindsWhatWasInsertedThroughGrowth) {
  ArrangementSet set;
  EXPECT_FALSE(set.Contains(42));
  std::mt19937_64 random(7);
  std::vector<std::uint64_t> hashes;
  for (int i = 0; i < 20000; ++i) hashes.push_back(random());
  // Hashes alike in their low bits land in one run of slots.
  for (std::uint64_t i = 1; i <= 64; ++i) hashes.push_back(i << 40);
  for (std::uint64_t h : hashes) EXPECT_TRUE(set.Insert(h));
  EXPECT_EQ(set.Size(), hashes.size());
  for (std::uint64_t h : hashes) {
    EXPECT_TRUE(set.Contains(h));
    EXPECT_FALSE(set.Insert(h));
  }
  EXPECT_EQ(set.Size(), hashes.size());
  EXPECT_FALSE(set.Contains(hashes.front() ^ 1));
  // 0, the value of an empty slot, is kept as 1.
  EXPECT_TRUE(set.Insert(0));
  EXPECT_TRUE(set.Contains(0));
  set.Reserve(100000);
  for (std::uint64_t h : hashes) EXPECT_TRUE(set.Contains(h));
}
