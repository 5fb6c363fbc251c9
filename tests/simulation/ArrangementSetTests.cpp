// The flat tables of a search: the set of found arrangements (what goes in
// is found again, twice in is once, and growing keeps everything) and the
// scores of a layer.
#include <gtest/gtest.h>

#include <random>

#include "simulation/solver/ArrangementSet.h"
#include "simulation/solver/ScoreTable.h"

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

// The promise of a layer's arrangements by hash: the first score given is
// the one found, hashes alike in their low bits each keep their own, and a
// hash never given is not found.
TEST(ScoreTable, FindsTheFirstScoreOfEachHash) {
  std::vector<std::uint64_t> hashes;
  std::mt19937_64 random(11);
  for (int i = 0; i < 3000; ++i) hashes.push_back(random());
  for (std::uint64_t i = 1; i <= 64; ++i) hashes.push_back(i << 40);
  hashes.push_back(0);
  ScoreTable table(hashes.size());
  for (size_t i = 0; i < hashes.size(); ++i) {
    table.Add(hashes[i], {static_cast<std::int16_t>(i % 7), static_cast<std::int16_t>(i)});
  }
  for (std::uint64_t h : hashes) table.Add(h, {99, 99});
  for (size_t i = 0; i < hashes.size(); ++i) {
    const ScoreTable::Score* score = table.Find(hashes[i]);
    ASSERT_NE(score, nullptr) << i;
    EXPECT_EQ(score->deboarded, static_cast<std::int16_t>(i % 7));
    EXPECT_EQ(score->shortfall, static_cast<std::int16_t>(i));
  }
  EXPECT_EQ(table.Find(hashes.front() ^ 2), nullptr);
}
