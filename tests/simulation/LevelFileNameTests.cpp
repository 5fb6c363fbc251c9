// The level a file's name stands for: only the content's "Level_N.txt", N
// from 1, names one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation/level/LevelFileName.h"

// A name that does not fit yields no index, while a fitting one with a number too large for an int
// throws. Leading zeros are accepted, so 007 gives 7 - 1 = 6; level 0 would give -1 and is
// refused.
TEST(LevelFileName, OnlyLevelUnderscoreNDotTxtNamesTheLevelIndexNMinusOne) {
  struct Case {
    const char* name;
    std::optional<int> index;
  };
  const Case cases[] = {
      {"Level_1.txt", 0},
      {"Level_60.txt", 59},
      {"Level_007.txt", 6},
      {"Level_0.txt", std::nullopt},
      {"level_3.txt", std::nullopt},
      {"Level_3.json", std::nullopt},
      {"Level_3.txt.bak", std::nullopt},
      {"MyLevel_3.txt", std::nullopt},
      {"Level_-3.txt", std::nullopt},
      {"cabin.txt", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelFileName::LevelIndexOf(c.name), c.index) << c.name;
  try {
    // One more than the largest 32-bit int.
    LevelFileName::LevelIndexOf("Level_2147483648.txt");
    ADD_FAILURE() << "a level number beyond an int was taken";
  } catch (const std::out_of_range& tooLarge) {
    EXPECT_STREQ(tooLarge.what(), "the level number 2147483648 in the file name is too large");
  }
}
