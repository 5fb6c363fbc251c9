/*
 * Drives the audio service through the headless rig and checks what reaches the mixer and the
 * device: volumes as decibels, music cross-fades, one-shot effects, and calls made around
 * start-up. A test typically runs Setup, issues a call or fires a signal, runs frames, and then
 * reads the sounding voices. Loading and fading advance with the frame loop, so the frame counts
 * matter: a load takes loadFrames and a full fade takes 30 frames. Volume signals, in contrast,
 * show their effect without a frame being run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioRig.h"
#include "audio/AudioBackgroundLayer.h"
#include "audio/AudioSfxLayer.h"
#include "engine/audio/Decibels.h"
#include "signals/PreferencesSignal.h"
#include "signals/UISignals.h"

namespace {

using audiotest::AudioRig;
using audiotest::MakeClip;
using AudioType = PreferencesSignal::PreferencesChanged::AudioType;
using SFX = UISignals::AudioSfxSignal::SFX;

constexpr const char* TrackA = "Sounds/Music/MusicMetagame.wav";
constexpr const char* TrackB = "Sounds/Music/MusicPlayfieldBackground.wav";
constexpr const char* TrackC = "Sounds/Music/Phase2Loop.wav";
constexpr const char* Click = "Sounds/SFX/ButtonClick.wav";

// Fills the store with the tracks and cue sounds but leaves Setup to the tests, because some of
// them check the state before it.
class AudioServiceTest : public ::testing::Test {
 protected:
  AudioServiceTest() {
    for (const char* key : {TrackA, TrackB, TrackC}) rig.assets.available[key] = MakeClip(key);
    // The ten cues share eight sounds, so for a repeated key the second clip simply replaces an
    // equal one.
    for (int cue = 0; cue <= 9; ++cue) {
      const std::string& key = AudioSfxCues::KeyOf(static_cast<SFX>(cue));
      rig.assets.available[key] = MakeClip(key, 1.0);
    }
  }
  // Plays music and runs until its cross-fade has finished.
  void PlayMusicToTheEnd(const char* key) {
    rig.service->PlayMusic(key);
    // Covers the load, the 30 fade frames and 5 to spare: 37 frames with the default load time. A
    // cached track just leaves more slack.
    rig.RunFrames(rig.assets.loadFrames + 35);
  }
  long Count(const std::vector<std::string>& keys, const std::string& key) {
    return std::count(keys.begin(), keys.end(), key);
  }

  AudioRig rig;
};

TEST(AudioSetupTest, StoredVolumesSetTheGroupLevelsInDecibels) {
  struct Case {
    const char* name;
    std::optional<float> stored;
    float decibels;
  };
  const std::vector<Case> cases = {
      {"never set", std::nullopt, -20.0f},
      {"silent", 0.0f, -80.0f},
      {"half", 0.5f, -40.0f},
      {"full", 1.0f, 0.0f},
      {"above full", 1.5f, 0.0f},
      {"below silent", -1.0f, -80.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case brings an empty preference directory, so no stored volume carries
    // over into the next case.
    AudioRig rig;
    if (c.stored) {
      rig.preferences->SetFloat("MusicVolume", *c.stored);
      rig.preferences->SetFloat("SFXVolume", *c.stored);
    }
    // The volumes have to be stored before this call for the test to show that Setup reads them.
    rig.Setup();
    EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeMusic"), c.decibels);
    EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeSfx"), c.decibels);
  }
}

TEST_F(AudioServiceTest, SetupRegistersBothLayersOnceAndKeepsThemLater) {
  rig.Setup();
  auto* music = rig.MusicLayer();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->MixerGroup().Name(), "Music");
  GenericSystems::AudioSystem::AudioSfxLayer* effects = nullptr;
  ASSERT_TRUE(rig.audioSystem->TryGetLayer(effects));
  EXPECT_EQ(effects->MixerGroup().Name(), "Sfx");
  rig.settings->SetMusicVolume(0.5f);
  // A second Setup has to keep the existing layer, or pointers such as music would no longer name
  // the one in use. The fader must also stay at the changed volume, 0.5 or -40 dB, and not fall
  // back to the default.
  rig.Setup();
  EXPECT_EQ(rig.MusicLayer(), music);
  EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeMusic"), -40.0f);
}

TEST_F(AudioServiceTest, SettingAVolumeStoresItFiresTheChangeAndMovesTheFader) {
  rig.Setup();
  std::vector<std::pair<float, AudioType>> fired;
  rig.bus.Subscribe<PreferencesSignal::PreferencesChanged>(
      this, 1, [&](const PreferencesSignal::PreferencesChanged& s) { fired.emplace_back(s.Value, s.Type); });
  rig.settings->SetMusicVolume(0.0f);
  rig.settings->SetSFXVolume(1.0f);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0], std::make_pair(0.0f, AudioType::Music));
  EXPECT_EQ(fired[1], std::make_pair(1.0f, AudioType::Sfx));
  EXPECT_EQ(rig.settings->GetMusicVolume(), 0.0f);  // not the default
  EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeMusic"), -80.0f);
  EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeSfx"), 0.0f);
  // Saved on the device at once.
  EXPECT_EQ(engine::FilePreferences(rig.directory.Path()).GetFloat("MusicVolume", 0.75f), 0.0f);
  // The handler writes to the local vector by reference, so the subscription is removed, with the
  // same owner and number it was made with, before that vector goes out of scope.
  rig.bus.Unsubscribe<PreferencesSignal::PreferencesChanged>(this, 1);
}

TEST_F(AudioServiceTest, ChangingMusicCrossFadesOverOneSecond) {
  rig.Setup();
  auto* layer = rig.MusicLayer();
  PlayMusicToTheEnd(TrackA);
  ASSERT_EQ(rig.Sounding(), std::vector<std::string>{TrackA});
  // The layer alternates between two sources: a plays TrackA, b takes over with TrackB, and TrackC
  // returns to a.
  engine::AudioSource* a = layer->Source();
  EXPECT_FLOAT_EQ(a->Volume(), 1.0f);

  rig.service->PlayMusic(TrackB);
  while (!layer->IsFading()) rig.RunFrames(1);
  engine::AudioSource* b = layer->Source();
  ASSERT_NE(a, b);
  // A one-second fade spans 30 frames, so each frame moves both volumes by 1/30: at frame 15 both
  // stand at 0.5. Frame 0 is the moment the fade has begun, with the new track silent but already
  // sounding as a voice.
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_NEAR(b->Volume(), frame / 30.0f, 1e-5);
    EXPECT_NEAR(a->Volume(), 1.0f - frame / 30.0f, 1e-5);
    EXPECT_EQ(Count(rig.Sounding(), TrackA), 1);
    EXPECT_EQ(Count(rig.Sounding(), TrackB), 1);
    rig.RunFrames(1);
  }
  EXPECT_FLOAT_EQ(b->Volume(), 1.0f);
  // The faded-out source gives up its clip, so only one voice is left.
  EXPECT_FALSE(a->Clip());
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackB});

  // A third change fades from the track now playing.
  rig.service->PlayMusic(TrackC);
  while (!layer->IsFading()) rig.RunFrames(1);
  EXPECT_EQ(layer->Source(), a);
  // Half of the fade: the outgoing track stands at 1 - 15/30. The 20 frames run afterwards outlast
  // the other half.
  rig.RunFrames(15);
  EXPECT_NEAR(b->Volume(), 0.5f, 1e-5);
  rig.RunFrames(20);
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackC});
}

TEST_F(AudioServiceTest, TheMusicAlreadyStartedIsNotRestarted) {
  rig.Setup();
  PlayMusicToTheEnd(TrackA);
  const auto voices = rig.device->SoundingVoices();
  ASSERT_EQ(voices.size(), 1u);
  // A restart would show as a new start time on this voice, and a reload as a further request.
  const double startedAt = rig.device->VoiceState(voices[0]).startedAt;
  const auto requests = rig.assets.requests.size();

  rig.service->PlayMusic(TrackA);
  rig.RunFrames(5);
  EXPECT_FALSE(rig.MusicLayer()->IsFading());
  EXPECT_EQ(rig.device->VoiceState(voices[0]).startedAt, startedAt);
  EXPECT_EQ(rig.assets.requests.size(), requests);

  rig.service->StopMusic();
  EXPECT_TRUE(rig.Sounding().empty());
  EXPECT_FALSE(rig.service->MusicPlaying());
  // StopMusic clears the remembered track, so the same key is accepted again. Its clip is still
  // cached, hence no new request.
  PlayMusicToTheEnd(TrackA);
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackA});
  EXPECT_EQ(rig.assets.requests.size(), requests);  // loaded once, kept
}

TEST_F(AudioServiceTest, EachInterfaceCuePlaysItsSound) {
  rig.Setup();
  const std::vector<std::pair<SFX, const char*>> cues = {
      {SFX::CHARACTER_SWIPE, "Sounds/SFX/CharacterSwipe.wav"},
      {SFX::CHARACTER_SWIPE_FAILED, "Sounds/SFX/MoveNotPossible.mp3"},
      {SFX::CLOSE_OPEN_DOOR, "Sounds/SFX/OpenCloseDoor.wav"},
      {SFX::ITEM_SWIPE, "Sounds/SFX/ItemSwipe.wav"},
      {SFX::ITEM_CLICK, "Sounds/SFX/ItemClick.wav"},
      {SFX::UNDO_MOVE, "Sounds/SFX/CharacterSwipe.wav"},
      {SFX::BUTTON_CLICK, "Sounds/SFX/ButtonClick.wav"},
      {SFX::OPEN_POPUP, "Sounds/SFX/Bubble Swoosh.wav"},
      {SFX::CLOSE_POPUP, "Sounds/SFX/Bubble Swoosh.wav"},
      {SFX::RECEIVE_REWARD, "Sounds/SFX/Correct Vibra.wav"},
  };
  for (const auto& [cue, key] : cues) {
    SCOPED_TRACE(key);
    rig.bus.Fire(UISignals::AudioSfxSignal(cue));
    rig.RunFrames(rig.assets.loadFrames + 1);
    EXPECT_EQ(rig.Sounding(), std::vector<std::string>{key});
    // The clips last a second, so without this the sound would still be listed beside the next
    // cue's.
    rig.service->StopSfx();
  }
  // The value 10 is one past the last cue. The exception comes out of Fire itself, which shows
  // that the handler runs inside the call and not in a later frame.
  try {
    rig.bus.Fire(UISignals::AudioSfxSignal(static_cast<SFX>(10)));
    FAIL() << "a cue outside the table must be refused";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("code"), std::string::npos);
  }
}

TEST_F(AudioServiceTest, EffectsOverlapThemselvesAndStopSfxEndsThem) {
  rig.Setup();
  PlayMusicToTheEnd(TrackA);
  // Neither of these two calls finds the clip cached, so each makes a request. The third call
  // comes after the load and makes none, yet it gets a voice of its own: three voices from two
  // requests.
  rig.service->PlaySfx(Click);
  rig.service->PlaySfx(Click);
  rig.RunFrames(rig.assets.loadFrames + 1);
  rig.service->PlaySfx(Click);  // loaded now: plays in this frame's routine pass
  EXPECT_EQ(Count(rig.Sounding(), Click), 3);
  EXPECT_EQ(std::count(rig.assets.requests.begin(), rig.assets.requests.end(), Click), 2);
  // The effects play through the effects group at its level (-20 dB for 0.75).
  for (int voice : rig.device->SoundingVoices()) {
    if (rig.device->VoiceState(voice).clip->Key() == Click) {
      // As a linear factor, -20 dB is 10^(-20/20) = 0.1.
      EXPECT_NEAR(rig.device->VoiceState(voice).gain, engine::DecibelsToGain(-20.0f), 1e-6);
    }
  }
  rig.service->StopSfx();
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackA});
}

TEST_F(AudioServiceTest, NothingPlaysBeforeSetup) {
  rig.service->PlayMusic(TrackA);
  rig.service->PlaySfx(Click);
  // Five frames outlast the two-frame load, so a call that was merely delayed would show up as a
  // request.
  rig.RunFrames(5);
  EXPECT_TRUE(rig.assets.requests.empty());
  EXPECT_FALSE(rig.service->MusicPlaying());
}

// The music volume reaches Setup through the preferences, but the effects volume exists only as a
// signal, so the service has to hold on to it until there is a layer. The expected -80 dB tells
// the cases apart: the stored default would give -20 and the older signal -60.
TEST_F(AudioServiceTest, AVolumeChangedBeforeSetupIsAppliedWhenTheLayersAreMade) {
  rig.settings->SetMusicVolume(0.5f);  // stored and fired before any layer exists
  // A change that only comes as a signal (the stored value stays 0.75).
  rig.bus.Fire(PreferencesSignal::PreferencesChanged(0.25f, AudioType::Sfx));
  rig.bus.Fire(PreferencesSignal::PreferencesChanged(0.0f, AudioType::Sfx));  // the newest wins
  EXPECT_EQ(rig.MixerLevel("VolumeMusic"), 999.0f);                           // no mixer loaded yet
  rig.Setup();
  EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeMusic"), -40.0f);
  EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeSfx"), -80.0f);
  // Later changes go straight to the layers.
  rig.settings->SetSFXVolume(1.0f);
  EXPECT_FLOAT_EQ(rig.MixerLevel("VolumeSfx"), 0.0f);
}

TEST_F(AudioServiceTest, AVolumeChangeWithoutALayerTypeIsRefused) {
  rig.Setup();
  // None belongs to no layer, and the refusal reaches whoever fires the signal.
  EXPECT_THROW(rig.bus.Fire(PreferencesSignal::PreferencesChanged(0.5f, AudioType::None)), std::out_of_range);
}

// StopMusic does not cancel a load under way. Stopped after 2 of 6 load frames, TrackA still
// starts, while the service no longer remembers a track. MusicPlaying therefore reports what the
// service has on record, not what the device is playing.
TEST_F(AudioServiceTest, MusicStillLoadingWhenStoppedStartsOnceLoaded) {
  rig.Setup();
  rig.assets.loadFrames = 6;
  rig.service->PlayMusic(TrackA);
  rig.RunFrames(2);
  rig.service->StopMusic();
  // Enough for the 4 load frames left and the 30 of the fade.
  rig.RunFrames(40);
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackA});
  EXPECT_FALSE(rig.service->MusicPlaying());
}

TEST_F(AudioServiceTest, AChangeDuringAFadeEndsWithTheNewestTrackAlone) {
  rig.Setup();
  PlayMusicToTheEnd(TrackA);
  rig.service->PlayMusic(TrackB);
  // Stops about halfway through the fade from TrackA to TrackB, so both sources are in use when
  // TrackC arrives.
  rig.RunFrames(rig.assets.loadFrames + 15);
  ASSERT_TRUE(rig.MusicLayer()->IsFading());
  PlayMusicToTheEnd(TrackC);
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackC});
  EXPECT_FLOAT_EQ(rig.MusicLayer()->Source()->Volume(), 1.0f);
  // And Stop reaches it.
  rig.service->StopMusic();
  EXPECT_TRUE(rig.Sounding().empty());
}

// Plays directly on the layer and so bypasses the service, which would ignore a track it has
// already started. Each wait outlasts a fade, so a single entry shows that the first voice has
// ended, and Stop must then reach the one that remains.
TEST_F(AudioServiceTest, ReplayingTheSameClipOnTheMusicLayerKeepsItStoppable) {
  rig.Setup();
  auto* layer = rig.MusicLayer();
  auto clip = MakeClip("Sounds/Music/Loop.wav");
  layer->Play(clip);
  rig.RunFrames(35);
  layer->Play(clip);
  rig.RunFrames(35);
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{"Sounds/Music/Loop.wav"});
  layer->Stop();
  EXPECT_TRUE(rig.Sounding().empty());
}

// Muting pauses the voices, which Sounding leaves out. The track is held and not dropped, since
// Unmute brings it back without another PlayMusic.
TEST_F(AudioServiceTest, MuteHoldsEverythingAndUnmuteResumes) {
  rig.Setup();
  PlayMusicToTheEnd(TrackA);
  rig.audioSystem->Mute();
  EXPECT_TRUE(rig.Sounding().empty());
  rig.audioSystem->Unmute();
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackA});
  rig.audioSystem->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(rig.audioSystem->GetVolume(), 0.25f);
}

}  // namespace
