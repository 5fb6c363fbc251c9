/*
 * Tests how an AudioMixer is parsed from JSON, how its groups are found and how their levels turn
 * into gains. Parsing yields an asset, loading it gives the mixer its groups and starting levels,
 * and exposed parameters then change those levels by name. A group's gain is the product of its
 * own level and those of its ancestors, so several tests set a parameter on one group and read the
 * gain of another.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

namespace {

// Ui has no exposed parameter, so its gain can change only through Sfx and Master. Music is the
// one group with a starting level other than the default.
constexpr const char* Mixer = R"({
  "groups": [
    {"name": "Master"},
    {"name": "Music", "parent": "Master", "level": -6},
    {"name": "Sfx", "parent": "Master"},
    {"name": "Ui", "parent": "Sfx"}
  ],
  "exposedParameters": {"VolumeMaster": "Master", "VolumeMusic": "Music", "VolumeSfx": "Sfx"}
})";

TEST(AudioMixerAssetTest, RejectsBadMixersWithAReason) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"not json", "{"},
      {"no groups", R"({"groups": []})"},
      {"root with parent", R"({"groups": [{"name": "A", "parent": "B"}]})"},
      {"second root", R"({"groups": [{"name": "A"}, {"name": "B"}]})"},
      {"parent after child",
       R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}, {"name": "C", "parent": "A"}]})"},
      {"duplicate", R"({"groups": [{"name": "A"}, {"name": "A", "parent": "A"}]})"},
      {"unknown parameter group", R"({"groups": [{"name": "A"}], "exposedParameters": {"VolumeB": "B"}})"},
      {"level text", R"({"groups": [{"name": "A", "level": "loud"}]})"},
  };
  for (const auto& [name, json] : cases) {
    // Names the failing case in the output, since all of them share one assertion.
    SCOPED_TRACE(name);
    EXPECT_THROW(engine::AudioMixerAsset::Parse(json), std::invalid_argument);
  }
}

TEST(AudioMixerTest, FindsGroupsByPathAndScalesDownTheTree) {
  engine::AudioMixer mixer;
  mixer.Load(engine::AudioMixerAsset::Parse(Mixer));
  auto music = mixer.FindMatchingGroups("Music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].Path(), "Master/Music");
  EXPECT_EQ(music[0].Name(), "Music");
  // A group matches with everything below it, in file order.
  auto sfx = mixer.FindMatchingGroups("Master/Sfx");
  ASSERT_EQ(sfx.size(), 2u);
  EXPECT_EQ(sfx[1].Path(), "Master/Sfx/Ui");
  // A part of a group name is not a match; whole path segments are compared.
  EXPECT_TRUE(mixer.FindMatchingGroups("Musi").empty());

  EXPECT_NEAR(mixer.GainOf("Master/Music"), engine::DecibelsToGain(-6.0f), 1e-6);
  ASSERT_TRUE(mixer.SetFloat("VolumeSfx", -20.0f));
  ASSERT_TRUE(mixer.SetFloat("VolumeMaster", -20.0f));
  // The levels of Sfx and Master add up to -40 dB, a factor of 0.1 * 0.1 = 0.01, while Ui itself
  // adds nothing.
  EXPECT_NEAR(mixer.GainOf("Master/Sfx/Ui"), 0.01f, 1e-6);  // -20 dB twice
  EXPECT_FALSE(mixer.SetFloat("VolumeUi", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("VolumeUi").has_value());
}

TEST(AudioMixerTest, ClampsLevelsAndTreatsTheFloorAsSilence) {
  engine::AudioMixer mixer;
  mixer.Load(engine::AudioMixerAsset::Parse(Mixer));
  // Levels are held between -80 and 20 dB: -200 is stored as -80, and 50 below as 20.
  mixer.SetFloat("VolumeMusic", -200.0f);
  EXPECT_FLOAT_EQ(*mixer.GetFloat("VolumeMusic"), -80.0f);
  EXPECT_EQ(mixer.GainOf("Master/Music"), 0.0f);
  mixer.SetFloat("VolumeMusic", 50.0f);
  EXPECT_FLOAT_EQ(*mixer.GetFloat("VolumeMusic"), 20.0f);
}

TEST(AudioMixerTest, LoadingTheSameMixerAgainKeepsTheLevels) {
  engine::AudioMixer mixer;
  auto asset = engine::AudioMixerAsset::Parse(Mixer);
  mixer.Load(asset);
  mixer.SetFloat("VolumeMusic", -40.0f);
  // Loading the very same asset must not reset a level changed at run time. A second parse of
  // identical text counts as another mixer, so Music goes back to the -6 in the JSON.
  mixer.Load(asset);
  EXPECT_FLOAT_EQ(*mixer.GetFloat("VolumeMusic"), -40.0f);
  mixer.Load(engine::AudioMixerAsset::Parse(Mixer));  // another mixer starts from its own levels
  EXPECT_FLOAT_EQ(*mixer.GetFloat("VolumeMusic"), -6.0f);
}

}  // namespace
