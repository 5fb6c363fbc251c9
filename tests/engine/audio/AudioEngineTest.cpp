/*
 * Checks that an AudioEngine hands voices to its sources correctly, using a device that makes no
 * sound and reads its time from a variable. A test creates sources, starts clips or one-shots,
 * moves the time forward by assigning to it, and then asks the device which voices still sound and
 * at what gain. The fixture keeps a plain pointer to the device that the engine owns, so both
 * sides of the engine can be seen. Tests with a three-voice device cover what happens when voices
 * run out or pass from one source to another.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"

namespace {

// At 1000 samples per second and one channel, the sample count equals the length in milliseconds,
// so Clip(1.0) holds 1000 samples. The samples have a constant non-zero value because the tests
// look at voices and gains, not at the waveform.
std::shared_ptr<engine::AudioClip> Clip(double seconds, const char* key = "clip") {
  auto clip = std::make_shared<engine::AudioClip>(
      1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
  clip->SetKey(key);
  return clip;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  // The device's clock reads the fixture's time on each call, so assigning to it is all a test
  // does to let time pass. The raw pointer is taken before the move, since the engine owns the
  // device afterwards; it is valid only while the engine lives.
  explicit AudioEngineTest(int voices = 8) {
    auto owned = std::make_unique<engine::NullAudioDevice>([this] { return now; }, voices);
    device = owned.get();
    audio = std::make_unique<engine::AudioEngine>(std::move(owned));
    audio->Mixer().Load(engine::AudioMixerAsset::Parse(R"({
      "groups": [{"name": "Master"}, {"name": "Sfx", "parent": "Master"}],
      "exposedParameters": {"VolumeSfx": "Sfx", "VolumeMaster": "Master"}})"));
  }
  // With no voice sounding it returns -1, which matches no gain expected here, so the caller's
  // check fails too instead of indexing an empty vector.
  float GainOfOnlySounding() const {
    auto sounding = device->SoundingVoices();
    EXPECT_EQ(sounding.size(), 1u);
    return sounding.empty() ? -1.0f : device->VoiceState(sounding[0]).gain;
  }

  double now = 0.0;
  engine::NullAudioDevice* device = nullptr;
  std::unique_ptr<engine::AudioEngine> audio;
};

TEST_F(AudioEngineTest, OneShotsOverlapAndEndAfterTheirLength) {
  auto source = audio->CreateSource();
  auto clip = Clip(1.0);
  source->PlayOneShot(clip);
  now = 0.5;
  source->PlayOneShot(clip);
  EXPECT_EQ(device->SoundingVoices().size(), 2u);
  // The first shot ran from 0 to 1.0 and the second runs from 0.5 to 1.5, so one is left at 1.2
  // and none at 1.6.
  now = 1.2;
  EXPECT_EQ(device->SoundingVoices().size(), 1u);
  now = 1.6;
  EXPECT_TRUE(device->SoundingVoices().empty());
  EXPECT_FALSE(source->IsPlaying());  // one-shots are not the source's clip
}

TEST_F(AudioEngineTest, GainIsVolumeTimesGroupLevelsTimesListener) {
  auto source = audio->CreateSource();
  source->SetOutputGroup(audio->Mixer().FindMatchingGroups("Sfx").front());
  source->SetClip(Clip(5.0));
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(GainOfOnlySounding(), 0.5f);
  // A fader move reaches what already plays.
  audio->Mixer().SetFloat("VolumeSfx", -40.0f);
  // -40 dB is a factor of 10^(-40/20) = 0.01, multiplied by the source's own 0.5.
  EXPECT_NEAR(GainOfOnlySounding(), 0.5f * 0.01f, 1e-7);
  audio->Mixer().SetFloat("VolumeMaster", -6.0f);
  EXPECT_NEAR(GainOfOnlySounding(), 0.5f * 0.01f * engine::DecibelsToGain(-6.0f), 1e-7);
  audio->SetVolume(0.5f);
  // The listener's 0.5 joins the source's 0.5, which gives the 0.25.
  EXPECT_NEAR(GainOfOnlySounding(), 0.25f * 0.01f * engine::DecibelsToGain(-6.0f), 1e-7);
  // At -80 dB the gain must be exactly zero, not the 0.0001 the formula would give, hence the
  // exact comparison.
  audio->Mixer().SetFloat("VolumeSfx", -80.0f);
  EXPECT_EQ(GainOfOnlySounding(), 0.0f);
}

TEST_F(AudioEngineTest, StopEndsTheClipAndEveryOneShot) {
  auto source = audio->CreateSource();
  source->SetClip(Clip(5.0));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Clip(5.0));
  source->PlayOneShot(Clip(5.0));
  // One looping clip and two one-shots take a voice each; Stop has to release all three.
  EXPECT_EQ(device->SoundingVoices().size(), 3u);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_TRUE(device->SoundingVoices().empty());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioEngineTest, PauseHoldsTimeAndMuteKeepsOwnPauses) {
  auto music = audio->CreateSource();
  auto effects = audio->CreateSource();
  music->SetClip(Clip(1.0));
  music->Play();
  effects->SetClip(Clip(10.0));
  effects->Play();
  now = 0.5;
  music->Pause();
  now = 5.0;  // paused time does not count towards the end of the clip
  EXPECT_FALSE(music->IsPlaying());
  audio->Mute();
  EXPECT_TRUE(device->SoundingVoices().empty());
  audio->Unmute();
  // Only the source that was not paused by itself resumes.
  EXPECT_TRUE(effects->IsPlaying());
  EXPECT_FALSE(music->IsPlaying());
  music->UnPause();
  EXPECT_TRUE(music->IsPlaying());
  // Music played 0.5 s before its pause and went on at 5.0, so its one-second clip ends at 5.5.
  now = 5.6;
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioEngineTest, SoundStartedWhileMutedWaitsForUnmute) {
  auto source = audio->CreateSource();
  audio->Mute();
  source->PlayOneShot(Clip(1.0));
  EXPECT_TRUE(device->SoundingVoices().empty());
  audio->Unmute();
  EXPECT_EQ(device->SoundingVoices().size(), 1u);
}

class SmallAudioEngineTest : public AudioEngineTest {
 protected:
  SmallAudioEngineTest() : AudioEngineTest(3) {}
};

TEST_F(SmallAudioEngineTest, DedicatedVoicesAreNeverTakenByOneShots) {
  auto music = audio->CreateSource(engine::AudioSourceOptions{true});
  auto effects = audio->CreateSource();
  engine::CapturingLogSink logs;
  // One of the three voices is reserved for music, so two shots sound and the other two find no
  // voice and lead to the warning.
  for (int i = 0; i < 4; ++i) effects->PlayOneShot(Clip(5.0));
  EXPECT_EQ(device->SoundingVoices().size(), 2u);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Every audio voice is busy"));
  music->SetClip(Clip(5.0));
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(device->SoundingVoices().size(), 3u);
}

TEST_F(SmallAudioEngineTest, AFinishedVoiceReusedByAnotherSourceIsNotStoppedByTheFirst) {
  auto first = audio->CreateSource();
  auto second = audio->CreateSource();
  first->SetClip(Clip(1.0));
  first->Play();
  now = 2.0;  // first's clip has ended; its voice is free again
  // Three shots fill all three voices, including the one that first had used. Its later Stop and
  // Pause must see that this voice now belongs to second, or the count would drop below three.
  for (int i = 0; i < 3; ++i) second->PlayOneShot(Clip(5.0));
  first->Stop();
  first->Pause();
  EXPECT_EQ(device->SoundingVoices().size(), 3u);
}

TEST_F(AudioEngineTest, DestroyingASourceSilencesItAndFreesItsVoices) {
  auto source = audio->CreateSource(engine::AudioSourceOptions{true});
  source->SetClip(Clip(5.0));
  source->Play();
  source->PlayOneShot(Clip(5.0));
  source.reset();
  EXPECT_TRUE(device->SoundingVoices().empty());
  // Every voice is usable again, the dedicated one included.
  std::vector<std::unique_ptr<engine::AudioSource>> all;
  // Reserving as many voices as the device has succeeds only if the destroyed source gave back
  // both of its own; one more request must then throw.
  for (int i = 0; i < device->VoiceCount(); ++i) all.push_back(audio->CreateSource(engine::AudioSourceOptions{true}));
  EXPECT_THROW(audio->CreateSource(engine::AudioSourceOptions{true}), std::runtime_error);
}

TEST_F(AudioEngineTest, CloneCopiesSettingsButNotPlayback) {
  auto source = audio->CreateSource();
  source->SetOutputGroup(audio->Mixer().FindMatchingGroups("Sfx").front());
  source->SetClip(Clip(5.0));
  source->SetVolume(0.3f);
  source->SetLoop(true);
  source->Play();
  auto copy = source->Clone();
  EXPECT_EQ(copy->Clip(), source->Clip());
  EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
  EXPECT_TRUE(copy->Loop());
  EXPECT_EQ(copy->OutputGroup(), source->OutputGroup());
  EXPECT_FALSE(copy->IsPlaying());
}

}  // namespace
