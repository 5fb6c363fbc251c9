/*
 * Checks how a player's record is built from the backend's map of strings and written back to it,
 * and which rules it applies to stars in memory. The constructor and Serialize are two halves of
 * one format, so several tests write a record and read it again. Level stars are split over
 * numbered keys, while the consumable slots go to the device's preferences, which may be null.
 * Star updates raise flags for a newly reached level and for a higher account level, which is the
 * star total divided by three.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "signals/values/PlayerData.h"
#include "support/InMemoryPreferences.h"

namespace {

// Builds the stored text of one group, so Stars(3, 2) is {"array":[2,2,2]}. It has no spaces
// because the tests compare it with Serialize's output character by character.
std::string Stars(int count, int value) {
  std::string text = "{\"array\":[";
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(value);
  return text + "]}";
}

TEST(PlayerDataTest, EmptyUserDataIsANewPlayer) {
  const PlayerData data({}, nullptr);
  // A new player has one entry, not none: the first level is reached, with no stars.
  EXPECT_EQ(data.LevelStars, std::vector<int>{0});
  EXPECT_EQ(data.PlayerLevel(), 0);
  EXPECT_EQ(data.TutorialProgress, 0);
  EXPECT_EQ(data.AirportProgress, AirportProgress{});
  EXPECT_EQ(data.ConsumableSlots, std::vector<ConsumableType>(4, ConsumableType::EMPTY));
  EXPECT_EQ(data.EnergyTimer, 0);
}

TEST(PlayerDataTest, LevelStarsAreWrittenInGroupsOfAHundred) {
  struct Case {
    int levels;
    std::vector<size_t> groupSizes;
  };
  // The sizes sit around the group limit: 100 levels fill one group and must not start an empty
  // second, while 101 put a single level in the next.
  for (const Case& c : {Case{250, {100, 100, 50}}, Case{100, {100}}, Case{1, {1}}, Case{101, {100, 1}}}) {
    SCOPED_TRACE(c.levels);
    PlayerData data;
    data.LevelStars.assign(c.levels, 2);
    const auto stored = data.Serialize(nullptr);
    for (size_t group = 0; group < c.groupSizes.size(); ++group) {
      const std::string key = "level_group_" + std::to_string(group);
      ASSERT_TRUE(stored.contains(key)) << key;
      EXPECT_EQ(stored.at(key), Stars(static_cast<int>(c.groupSizes[group]), 2));
    }
    // The key after the last group must be absent, since reading takes the existing level groups
    // as the levels reached.
    EXPECT_FALSE(stored.contains("level_group_" + std::to_string(c.groupSizes.size())));
    EXPECT_EQ(PlayerData(stored, nullptr).LevelStars, data.LevelStars);
  }
}

TEST(PlayerDataTest, StoredValuesAreReadKeyByKey) {
  const std::map<std::string, std::string> stored = {
      {"level_group_0", Stars(100, 3)},
      {"claimed_level_rewards_0", "{\"array\":[true,false]}"},
      {"claimed_level_rewards_1", "{\"array\":[true]}"},  // read only when level_group_1 exists
      {"airport_progress", "{\"hotel\":2,\"hangar\":1,\"coffeShop\":3,\"terminal\":0,\"tower\":1}"},
      {"energy_timer", "638509248000000000"},
      {"items_consumed", "not a number"},
      {"tutorial_progress", "7"},
  };
  const PlayerData data(stored, nullptr);
  EXPECT_EQ(data.LevelStars.size(), 100u);
  // The second rewards key is present in the map but skipped, as there is no second level group.
  EXPECT_EQ(data.ClaimedLevelRewards, (std::vector<bool>{true, false}));
  EXPECT_EQ(data.AirportProgress.hotel, 2);
  EXPECT_EQ(data.AirportProgress.coffeShop, 3);
  EXPECT_EQ(data.AirportProgress.tower, 1);
  EXPECT_TRUE(data.UsedVouchers.empty());
  EXPECT_EQ(data.EnergyTimer, 638509248000000000LL);
  // Text that is not a number reads as 0 and does not disturb the keys beside it.
  EXPECT_EQ(data.ItemsConsumed, 0);
  EXPECT_EQ(data.TutorialProgress, 7);
  // 100 levels with 3 stars make 300 stars, and 300 / 3 is level 100.
  EXPECT_EQ(data.PlayerLevel(), 100);

  auto withSecondGroup = stored;
  // One level without stars is enough for the second rewards group to be read. Its value follows
  // the first group's two directly, with no padding to a hundred as the stars have.
  withSecondGroup["level_group_1"] = Stars(1, 0);
  EXPECT_EQ(PlayerData(withSecondGroup, nullptr).ClaimedLevelRewards, (std::vector<bool>{true, false, true}));
}

TEST(PlayerDataTest, AnUnreadableGroupKeepsTheLaterGroupsOnTheirLevels) {
  const std::vector<std::pair<const char*, std::string>> unreadable = {
      {"not JSON", "{\"array\":[3,3"},
      {"not an array", "{\"array\":5}"},
      {"not wrapped", "[1,1,1]"},
  };
  for (const auto& [name, text] : unreadable) {
    SCOPED_TRACE(name);
    engine::CapturingLogSink log;
    const PlayerData data({{"level_group_0", Stars(100, 3)}, {"level_group_1", text}, {"level_group_2", Stars(2, 1)}},
                          nullptr);
    // 100 stored levels, 100 zeros in place of the unreadable group, and 2 more. Without the zeros
    // the last group would slide down to index 100 and give its stars to the wrong levels.
    ASSERT_EQ(data.LevelStars.size(), 202u);
    EXPECT_EQ(data.LevelStars[99], 3);
    EXPECT_EQ(data.LevelStars[100], 0);  // the unreadable group: reached, no stars
    EXPECT_EQ(data.LevelStars[199], 0);
    EXPECT_EQ(data.LevelStars[200], 1);  // level 201 keeps its own stars
    EXPECT_EQ(data.LevelStars[201], 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level_group_1"));
  }
  // A short group that is not the last one: the next group still starts at its own level.
  const PlayerData shortGroup({{"level_group_0", Stars(40, 2)}, {"level_group_1", Stars(1, 3)}}, nullptr);
  // The 40 stored levels are filled up with 60 zeros, so the second group's only level lands at
  // index 100.
  ASSERT_EQ(shortGroup.LevelStars.size(), 101u);
  EXPECT_EQ(shortGroup.LevelStars[39], 2);
  EXPECT_EQ(shortGroup.LevelStars[40], 0);
  EXPECT_EQ(shortGroup.LevelStars[100], 3);
}

TEST(PlayerDataTest, SerializeRoundTripsAndKeepsTheSlotsOnTheDevice) {
  InMemoryPreferences preferences;
  PlayerData data({}, &preferences);
  data.LevelStars = {3, 2, 0};
  data.ClaimedLevelRewards = {true, false};
  data.UsedVouchers = {"WELCOMEABOARD"};
  data.TerminalTimer = 638509248000000000LL;
  data.ItemsConsumed = 4;
  data.TutorialProgress = 10;
  data.AirportProgress.tower = 2;
  // Stored as numbers: GLUE is 4, MOP is 5 and EMPTY is -1, as the text below shows. Changing
  // those values would change the meaning of slots already saved on a device.
  data.ConsumableSlots = {ConsumableType::GLUE, ConsumableType::EMPTY, ConsumableType::MOP, ConsumableType::EMPTY};
  const auto stored = data.Serialize(&preferences);
  EXPECT_FALSE(stored.contains("ItemSlots"));
  EXPECT_EQ(preferences.GetString("ItemSlots", ""), "{\"array\":[4,-1,5,-1]}");
  EXPECT_EQ(stored.at("claimed_level_rewards_0"), "{\"array\":[true,false]}");
  EXPECT_EQ(stored.at("used_vouchers"), "{\"array\":[\"WELCOMEABOARD\"]}");
  EXPECT_EQ(stored.at("airport_progress"), "{\"hotel\":0,\"hangar\":0,\"coffeShop\":0,\"terminal\":0,\"tower\":2}");

  // Needs the same preferences as the write, because the slots are not in the stored map.
  const PlayerData read(stored, &preferences);
  EXPECT_EQ(read.LevelStars, data.LevelStars);
  EXPECT_EQ(read.ClaimedLevelRewards, data.ClaimedLevelRewards);
  EXPECT_EQ(read.UsedVouchers, data.UsedVouchers);
  EXPECT_EQ(read.TerminalTimer, data.TerminalTimer);
  EXPECT_EQ(read.ItemsConsumed, 4);
  EXPECT_EQ(read.TutorialProgress, 10);
  EXPECT_EQ(read.AirportProgress, data.AirportProgress);
  EXPECT_EQ(read.ConsumableSlots, data.ConsumableSlots);
}

TEST(PlayerDataTest, UpdateLevelStarsKeepsReachedLevelsAndNoticesLevelUps) {
  PlayerData data;
  data.LevelStars = {1, 1, 0, 2, 1};
  // Indexes count from zero, so this is the entry with 2 stars. A worse result keeps the better
  // one and unlocks nothing.
  data.UpdateLevelStars(3, 0);
  EXPECT_EQ(data.LevelStars, (std::vector<int>{1, 1, 0, 2, 1}));
  EXPECT_FALSE(data.LevelUnlocked);

  // Index 5 equals the current size, so the level is appended as newly reached, even with no
  // stars.
  data.UpdateLevelStars(5, 0);
  EXPECT_EQ(data.LevelStars.size(), 6u);
  EXPECT_TRUE(data.LevelUnlocked);
  EXPECT_FALSE(data.HasLevelUp);  // 5 stars: still level 1

  // Raises an existing entry from 0 to 1, taking the total from 5 to 6 and so over the next
  // multiple of three.
  data.UpdateLevelStars(2, 1);  // 6 stars: level 2
  EXPECT_TRUE(data.HasLevelUp);
  EXPECT_EQ(data.PlayerLevel(), 2);

  PlayerData fresh;
  fresh.LevelStars = {2};
  fresh.UpdateLevelStars(0, 3);
  EXPECT_TRUE(fresh.HasLevelUp);  // 2 -> 3 stars: level 0 -> 1

  PlayerData beyond;
  beyond.LevelStars = {1};
  // With one entry only index 1 could be appended; index 4 would leave a gap.
  beyond.UpdateLevelStars(4, 3);  // skipping levels is ignored, not written out of range
  EXPECT_EQ(beyond.LevelStars, std::vector<int>{1});
}

TEST(PlayerDataTest, AccountLevelAndProgressComeFromTheStars) {
  struct Case {
    int stars;
    int level;
    int towardNext;
  };
  // 31 stars are ten full levels and 1 star towards the next; 3 stars are exactly level 1, with
  // the progress back at 0 and not at 1.
  for (const Case& c : {Case{2, 0, 2}, Case{31, 10, 1}, Case{3, 1, 0}}) {
    PlayerData data;
    // All the stars sit on one entry, since only their sum counts here.
    data.LevelStars = {c.stars};
    EXPECT_EQ(data.PlayerLevel(), c.level) << c.stars;
    EXPECT_EQ(data.TotalStars() % 3, c.towardNext);
    EXPECT_NEAR(data.PlayerLevelProgress(), c.towardNext / 3.0f, 1e-5);
  }
}

}  // namespace
