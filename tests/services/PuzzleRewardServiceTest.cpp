/*
 * Checks the puzzle rewards on the fixture's services: the coins for a level and star count, which
 * need no login, and then, after a login, the item a level gives and whether the player's stars
 * already claim it.
 */
#include "ServicesFixture.h"

namespace {

class PuzzleRewardServiceTest : public servicestest::ServicesFixture {};

TEST_F(PuzzleRewardServiceTest, AirCoinRewardsFollowTheCurve) {
  StartServices();
  struct Case {
    int level;
    int oneStar, twoStars, threeStars;
  };
  // Two stars pay one and a half times the one-star amount and three stars twice: 230, 345 and 460
  // at level 0.
  for (const Case& c : {Case{0, 230, 345, 460}, Case{19, 590, 885, 1180}, Case{99, 16000, 24000, 32000},
                        Case{299, 32000, 48000, 64000}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(puzzle->CalculateAirCoinReward(c.level, 1), c.oneStar);
    EXPECT_EQ(puzzle->CalculateAirCoinReward(c.level, 2), c.twoStars);
    EXPECT_EQ(puzzle->CalculateAirCoinReward(c.level, 3), c.threeStars);
  }
}

TEST_F(PuzzleRewardServiceTest, TheUniqueRewardIsThePuzzleLevelItemAndClaimedByStars) {
  StartAndLogIn();
  // Level 0 has three stars and level 1 has one; level 2 lies past the end of the list, so not
  // even zero stars claim it.
  playerData->PlayerData()->LevelStars = {3, 1};
  ASSERT_NE(puzzle->GetUniqueLevelReward(0, 3), nullptr);
  EXPECT_EQ(puzzle->GetUniqueLevelReward(0, 3)->ItemId, "puzzle_level1");
  EXPECT_TRUE(puzzle->IsUniqueRewardClaimed(0, 3));
  EXPECT_FALSE(puzzle->IsUniqueRewardClaimed(1, 3));
  EXPECT_TRUE(puzzle->IsUniqueRewardClaimed(1, 1));
  EXPECT_FALSE(puzzle->IsUniqueRewardClaimed(2, 0));  // not reached
}

}  // namespace
