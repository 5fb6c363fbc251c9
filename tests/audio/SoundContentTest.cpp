// The build's sounds: every key the game plays must load as real audio --
// audible, tonal rather than noise, each distinct, music loops seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "assets/AssetCatalogue.h"
#include "audio/AudioSfxCues.h"
#include "engine/audio/AudioAssetReaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

// The kind decides which checks a sound gets: Music has to last more than 8 seconds and pass the
// loop test, while Effect has to end before 4 seconds.
enum class Kind { Effect, Music };

struct SoundKey {
  const char* key;
  Kind kind;
};

// The kind follows how a sound is used, not its folder: the fanfares, LevelUp and PhaseChange sit
// under Sounds/Music yet are held to the limits of an Effect.
const std::vector<SoundKey> Keys = {
    {"Sounds/Music/MusicMetagame.wav", Kind::Music},
    {"Sounds/Music/MusicPlayfieldBackground.wav", Kind::Music},
    {"Sounds/Music/Phase2Loop.wav", Kind::Music},
    {"Sounds/SFX/Phase2End.wav", Kind::Effect},
    {"Sounds/Music/LevelUp.wav", Kind::Effect},
    {"Sounds/SFX/Airplane Ding - Zembrolt.wav", Kind::Effect},
    {"Sounds/SFX/Texture Push Slide SFX.wav", Kind::Effect},
    {"Sounds/Music/Fanfare_Lost.wav", Kind::Effect},
    {"Sounds/Music/Fanfare_Vinctory.wav", Kind::Effect},
    {"Sounds/SFX/ButtonClick.wav", Kind::Effect},
    {"Sounds/SFX/CharacterSwipe.wav", Kind::Effect},
    {"Sounds/SFX/MoveNotPossible.mp3", Kind::Effect},
    {"Sounds/SFX/OpenCloseDoor.wav", Kind::Effect},
    {"Sounds/SFX/ItemClick.wav", Kind::Effect},
    {"Sounds/SFX/ItemSwipe.wav", Kind::Effect},
    {"Sounds/Music/PhaseChange.wav", Kind::Effect},
    {"Sounds/SFX/Bubble Swoosh.wav", Kind::Effect},
    {"Sounds/SFX/Correct Vibra.wav", Kind::Effect},
};

std::filesystem::path Content(const std::string& key) { return std::filesystem::path(OFFBOARD_CONTENT_DIR) / key; }

// The file extension picks the reader, so .wav, .mp3 and the mixer asset all come through here. An
// extension without a reader gives a null asset and an error text, which callers report with their
// own assertion.
engine::AssetReadResult Read(const std::string& key) {
  engine::RegisterAudioAssetReaders();
  auto reader = engine::AssetReaders::Find(std::filesystem::path(key).extension().string());
  if (!reader) return {nullptr, "no reader for " + key};
  return reader(Content(key));
}

// The result is null when the read failed or the asset is not a clip. The EXPECT records a failed
// read but does not stop the test, so each caller asserts on the clip before using it.
std::shared_ptr<engine::AudioClip> Load(const std::string& key) {
  auto result = Read(key);
  EXPECT_TRUE(result.asset) << key << ": " << result.error;
  return std::dynamic_pointer_cast<engine::AudioClip>(result.asset);
}

// Samples are scaled by 32768, so the result runs from 0 to 1. A clip without samples yields 0
// instead of dividing by zero, and so fails the audibility check.
double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0.0;
  for (auto v : s) sum += (v / 32768.0) * (v / 32768.0);
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Median over loud windows of the strongest normalised autocorrelation at
// pitch-like lags: near 1 for tones, near 0 for noise.
double Tonality(const std::vector<std::int16_t>& s, int rate) {
  const std::size_t window = 1024;
  // The lags span pitches from 2000 Hz down to 40 Hz. At a rate of 22050 that is 11 to 551
  // samples.
  const std::size_t minLag = static_cast<std::size_t>(rate / 2000), maxLag = static_cast<std::size_t>(rate / 40);
  std::vector<double> scores;
  // The bound leaves room for the longest lag after the window, so no index passes the end. At
  // 22050 a clip needs at least 1576 samples (1024 + 551 + 1) to be scored.
  for (std::size_t start = 0; start + window + maxLag < s.size(); start += window) {
    double energy = 0.0;
    for (std::size_t i = 0; i < window; ++i) energy += double(s[start + i]) * s[start + i];
    // Skipping windows whose RMS is below 300 also keeps energy above zero for the division below.
    if (energy / window < 300.0 * 300.0) continue;  // quiet tails say nothing
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
      double cross = 0.0, shifted = 0.0;
      for (std::size_t i = 0; i < window; ++i) {
        cross += double(s[start + i]) * s[start + i + lag];
        shifted += double(s[start + i + lag]) * s[start + i + lag];
      }
      // Dividing by both energies makes the score independent of loudness, with 1 as its ceiling.
      // If the shifted stretch is all zeros the quotient is NaN, and max then keeps the old best.
      best = std::max(best, cross / std::sqrt(energy * shifted));
    }
    scores.push_back(best);
  }
  if (scores.empty()) return 0.0;
  // Only the middle element has to be in place, so a full sort is not needed. With an even count
  // this is the upper of the two middle scores: index 2 of 4.
  std::nth_element(scores.begin(), scores.begin() + static_cast<long>(scores.size() / 2), scores.end());
  return scores[scores.size() / 2];
}

// The RMS floor of 0.03 is about 983 on the 16-bit scale. A key that fails to load ends the loop,
// so later keys are not examined in that run.
TEST(SoundContentTest, EveryKeyTheGamePlaysIsAudibleTonalAudio) {
  for (const auto& [key, kind] : Keys) {
    SCOPED_TRACE(key);
    auto clip = Load(key);
    ASSERT_TRUE(clip);
    EXPECT_GT(Rms(clip->Samples()), 0.03);
    EXPECT_GT(Tonality(clip->Samples(), clip->SampleRate()), 0.6);
    if (kind == Kind::Music) {
      EXPECT_GT(clip->Duration(), 8.0);
    } else {
      EXPECT_LT(clip->Duration(), 4.0);
    }
  }
}

// This guards the 0.6 limit used on the real sounds: noise has to land well below it and a pure
// tone well above.
TEST(SoundContentTest, TheToneMeasureTellsNoiseFromTone) {
  std::vector<std::int16_t> noise(22050), tone(22050);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < noise.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    // The upper 16 bits are used because the low bits of such a generator repeat after short
    // periods, which the autocorrelation could take for a pitch. The fixed seed gives the same
    // noise on each run.
    noise[i] = static_cast<std::int16_t>(static_cast<std::int32_t>(state >> 16) - 32768);
    // At 440 Hz one period is about 50.1 samples, which lies inside the searched lags of 11 to
    // 551.
    tone[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i) / 22050));
  }
  EXPECT_LT(Tonality(noise, 22050), 0.3);
  EXPECT_GT(Tonality(tone, 22050), 0.9);
}

TEST(SoundContentTest, EverySoundIsDistinct) {
  // The whole sample vector is the map key, so emplace fails only for a sample-for-sample copy,
  // and the entry it returns names the earlier sound.
  std::map<std::vector<std::int16_t>, std::string> seen;
  for (const auto& [key, kind] : Keys) {
    auto clip = Load(key);
    ASSERT_TRUE(clip);
    auto [it, fresh] = seen.emplace(clip->Samples(), key);
    EXPECT_TRUE(fresh) << key << " sounds exactly like " << it->second;
  }
}

TEST(SoundContentTest, MusicLoopsJoinWithoutAClick) {
  for (const auto& [key, kind] : Keys) {
    if (kind != Kind::Music) continue;
    SCOPED_TRACE(key);
    auto clip = Load(key);
    ASSERT_TRUE(clip);
    const auto& s = clip->Samples();
    int largestStep = 0;
    // The jump from the last sample back to the first is measured against the largest step inside
    // the piece, so a lively track may have a larger seam than a quiet one.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  }
}

TEST(SoundContentTest, KeysOfTheServiceAndCuesAreAmongTheSounds) {
  auto known = [](const std::string& key) {
    return std::any_of(Keys.begin(), Keys.end(), [&](const SoundKey& k) { return key == k.key; });
  };
  using Sounds = AssetCatalogue::Sounds;
  for (const char* key : {Sounds::MusicMetagame, Sounds::MusicPlayfield, Sounds::MusicPhase2Loop,
                          Sounds::MusicPhase2End, Sounds::SfxLevelUp, Sounds::SfxNewLevelDing, Sounds::SfxNewLevelSlide,
                          Sounds::FanfareLost, Sounds::FanfareVictory, Sounds::PhaseChange, Sounds::UndoMove}) {
    EXPECT_TRUE(known(key)) << key;
  }
  // The loop covers cue values 0 to 9. A cue with a higher value is checked only once this bound
  // is raised.
  for (int cue = 0; cue <= 9; ++cue) {
    EXPECT_TRUE(known(AudioSfxCues::KeyOf(static_cast<UISignals::AudioSfxSignal::SFX>(cue)))) << cue;
  }
}

TEST(SoundContentTest, MainMixerHasTheMusicAndEffectsGroupsWithTheirParameters) {
  auto result = Read(AssetCatalogue::Sounds::MainMixer);
  ASSERT_TRUE(result.asset) << result.error;
  engine::AudioMixer mixer;
  mixer.Load(std::dynamic_pointer_cast<engine::AudioMixerAsset>(result.asset));
  for (const char* group : {"Music", "Sfx"}) {
    SCOPED_TRACE(group);
    auto groups = mixer.FindMatchingGroups(group);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front().Name(), group);
    // The parameter name is the group's name after "Volume", giving VolumeMusic and VolumeSfx.
    // SetFloat has to report success for both.
    EXPECT_TRUE(mixer.SetFloat(std::string("Volume") + group, -10.0f));
  }
}

}  // namespace
