/*
 * Tests the scene components that play a sound named in a template. They get their services from
 * the container that ExposedContainer points to, load their clip over several frames, and play it
 * through a layer of the audio system, either on being enabled or when Play is called. The tests
 * create an object, run enough frames for the load, and look at the sounding voices. That pointer
 * is shared by the whole process, so the fixture sets it for each test and puts the old value
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioRig.h"
#include "audio/AudioSfxLayer.h"
#include "audio/ExposedContainer.h"
#include "audio/PlayAudioMusic.h"
#include "audio/PlayAudioSfx.h"
#include "engine/Engine.h"
#include "engine/assets/LayoutTemplate.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"

namespace {

using audiotest::AudioRig;
using audiotest::MakeClip;
using GenericSystems::AudioSystem::PlayAudioMusic;
using GenericSystems::AudioSystem::PlayAudioSfx;

constexpr const char* TrackA = "Sounds/Music/MusicMetagame.wav";
constexpr const char* TrackB = "Sounds/Music/MusicPlayfieldBackground.wav";
constexpr const char* Click = "Sounds/SFX/ButtonClick.wav";

// The scene components on a headless engine sharing the rig's frame loop,
// with the rig's services published as the systems installer publishes them.
class PlayAudioComponentTest : public ::testing::Test {
 protected:
  PlayAudioComponentTest() {
    // Has to come before Make, whose templates refer to the components by their registered names.
    GenericSystems::AudioSystem::RegisterComponents();
    for (const char* key : {TrackA, TrackB}) rig.assets.available[key] = MakeClip(key);
    rig.assets.available[Click] = MakeClip(Click, 1.0);
    services.BindInstance<IAssetProvider>(rig.assets);
    services.BindInstance<GenericSystems::AudioSystem::IAudioSystem>(*rig.audioSystem);
    services.BindInstance<engine::IRoutineRunner>(rig.runner);
    published = GenericSystems::AudioSystem::ExposedContainer;
    GenericSystems::AudioSystem::ExposedContainer = &services;
  }
  // The body runs before the members are destroyed, so the shared pointer never refers to a
  // container that is gone.
  ~PlayAudioComponentTest() override { GenericSystems::AudioSystem::ExposedContainer = published; }

  // An object made from a template with one sound component.
  engine::SceneObject& Make(const std::string& type, const std::string& sound, bool playWhenEnabled) {
    // The extra pair of braces around the component makes "components" a list with one object;
    // without it the value would be the object itself.
    nlohmann::json document = {
        {"root",
         {{"name", "Sound"},
          {"components", {{{"type", type}, {"Sound", sound}, {"PlayWhenEnabled", playWhenEnabled}}}}}}};
    std::string error;
    auto layout = engine::LayoutTemplate::Parse(document, &error);
    if (!layout) throw std::runtime_error(error);
    return layout->Instantiate(engine.GetScene());
  }
  long Count(const std::string& key) {
    const auto sounding = rig.Sounding();
    return std::count(sounding.begin(), sounding.end(), key);
  }

  // Declared first and therefore destroyed last, because the engine uses its loop and the
  // container refers to its objects.
  AudioRig rig;
  engine::Engine engine{rig.loop};
  engine::Container services;
  engine::Container* published = nullptr;
};

TEST_F(PlayAudioComponentTest, AnEffectPlaysOnceLoadedAndOnEveryLaterEnabling) {
  rig.Setup();
  auto& object = Make("PlayAudioSfx", Click, true);
  auto* sfx = object.GetComponent<PlayAudioSfx>();
  ASSERT_NE(sfx, nullptr);
  EXPECT_EQ(sfx->Sound, Click);
  // Enabling again before the load has finished plays nothing extra.
  object.SetActive(false);
  object.SetActive(true);
  rig.RunFrames(rig.assets.loadFrames + 2);
  EXPECT_TRUE(sfx->IsReady());
  EXPECT_EQ(Count(Click), 1);
  object.SetActive(false);
  // No frame runs after this, so a component that is ready plays within SetActive itself. The
  // first voice is still sounding because the clip lasts a second and only a few frames have
  // passed.
  object.SetActive(true);
  EXPECT_EQ(Count(Click), 2);                                                               // one-shots overlap
  EXPECT_EQ(std::count(rig.assets.requests.begin(), rig.assets.requests.end(), Click), 1);  // loaded once
}

TEST_F(PlayAudioComponentTest, WithoutPlayWhenEnabledItLoadsAndWaitsForPlay) {
  rig.Setup();
  auto& object = Make("PlayAudioSfx", Click, false);
  rig.RunFrames(rig.assets.loadFrames + 2);
  // Toggling after the load shows that the flag also holds for later enablings, not just for the
  // first.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(rig.Sounding().empty());
  object.GetComponent<PlayAudioSfx>()->Play();
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{Click});
}

TEST_F(PlayAudioComponentTest, MusicReplacesTheServicesTrackAndStopsWhenDisabled) {
  rig.Setup();
  rig.service->PlayMusic(TrackA);
  rig.RunFrames(rig.assets.loadFrames + 35);
  ASSERT_EQ(rig.Sounding(), std::vector<std::string>{TrackA});

  auto& object = Make("PlayAudioMusic", TrackB, true);
  // Ends just after the load, while the fade is near its start: the volume limit of 0.2 below
  // corresponds to 6 of its 30 frames.
  rig.RunFrames(rig.assets.loadFrames + 2);
  auto* layer = rig.MusicLayer();
  ASSERT_TRUE(layer->IsFading());
  EXPECT_EQ(rig.Sounding(), std::vector<std::string>{TrackB});  // the old track was stopped first
  EXPECT_LT(layer->Source()->Volume(), 0.2f);                   // and the new one fades in
  rig.RunFrames(35);
  EXPECT_FLOAT_EQ(layer->Source()->Volume(), 1.0f);
  // The service still remembers what it started itself.
  EXPECT_EQ(rig.service->MusicPlaying(), std::optional<std::string>(TrackA));

  // Disabling stops the music layer, and the service's remembered TrackA does not come back in its
  // place.
  object.SetActive(false);
  EXPECT_TRUE(rig.Sounding().empty());
}

TEST_F(PlayAudioComponentTest, WithoutLayersOrServicesItStaysSilent) {
  engine::CapturingLogSink log;
  // The clip is in the store, so it is the missing layer alone that keeps this component from
  // becoming ready.
  auto& early = Make("PlayAudioMusic", TrackA, true);  // before SetupAudio: no music layer yet
  rig.RunFrames(rig.assets.loadFrames + 2);
  EXPECT_FALSE(early.GetComponent<PlayAudioMusic>()->IsReady());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no audio layer"));
  early.SetActive(false);  // disabling with no layer known is harmless
  early.SetActive(true);

  // Safe to leave null at the end of the test, since the fixture's destructor restores the earlier
  // pointer.
  GenericSystems::AudioSystem::ExposedContainer = nullptr;
  Make("PlayAudioSfx", Click, true);
  // The layers exist from here on, and still neither component starts by itself.
  rig.Setup();
  rig.RunFrames(5);
  EXPECT_TRUE(rig.Sounding().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No services"));
}

// The object goes away after 2 of 4 load frames. The 6 frames that follow outlast the load, so a
// routine that carried on for the destroyed component would be heard.
TEST_F(PlayAudioComponentTest, AnObjectDestroyedWhileItsSoundLoadsPlaysNothing) {
  rig.Setup();
  rig.assets.loadFrames = 4;
  auto& object = Make("PlayAudioSfx", Click, true);
  rig.RunFrames(2);
  object.Destroy();
  rig.RunFrames(6);
  EXPECT_TRUE(rig.Sounding().empty());
}

// The fake store logs the miss and ends the load normally, without an exception. The component has
// to notice that the key never reached the cache, where GetAsset would throw.
TEST_F(PlayAudioComponentTest, AMissingSoundIsLoggedAndSilent) {
  rig.Setup();
  engine::CapturingLogSink log;
  auto& object = Make("PlayAudioSfx", "Sounds/SFX/Nothing.wav", true);
  rig.RunFrames(rig.assets.loadFrames + 2);
  EXPECT_FALSE(object.GetComponent<PlayAudioSfx>()->IsReady());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sounds/SFX/Nothing.wav"));
  EXPECT_TRUE(rig.Sounding().empty());
}

}  // namespace
