/*
 * Builds the whole game host headless on a temporary data directory and checks that its container
 * hands out working audio and device services. Several checks write through one interface and read
 * through another, so they also prove that the resolved objects are connected: the system volume
 * shows up on the engine, and the effects volume in the preferences.
 */
#include <gtest/gtest.h>

#include "audio/IAudioService.h"
#include "audio/IAudioSystem.h"
#include "audio/ISettingsManager.h"
#include "composition/GameHost.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/device/IDeviceIdentifier.h"
#include "engine/device/ILocalization.h"
#include "engine/device/IPreferences.h"
#include "engine/device/IUrlOpener.h"
#include "support/TestGame.h"

namespace {

TEST(AudioCompositionTest, AudioAndDeviceServicesComeFromTheContainer) {
  testsupport::TempDirectory directory;
  GameOptions options{directory.Path(), true};
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  GameHost host(options);
  auto& c = host.Services();
  EXPECT_EQ(c.LifetimeOf<GenericSystems::AudioSystem::IAudioSystem>(), engine::Lifetime::SingleOnEngineObject);
  EXPECT_TRUE(c.IsBound<IAudioService>());
  // Headless: the silent device, never a real one.
  EXPECT_NE(dynamic_cast<engine::NullAudioDevice*>(&c.Resolve<engine::AudioEngine>().Device()), nullptr);
  auto& audioSystem = c.Resolve<GenericSystems::AudioSystem::IAudioSystem>();
  // Set on the audio system but read from the engine, so both must work on the same engine object.
  audioSystem.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(c.Resolve<engine::AudioEngine>().Volume(), 0.5f);

  // Settings reach the preference file in the data directory.
  c.Resolve<ISettingsManager>().SetSFXVolume(0.25f);
  EXPECT_TRUE(std::filesystem::exists(directory.Path() / "preferences.json"));
  // The fallback 0.75 differs from the stored 0.25, so a missing key cannot pass for a saved one.
  EXPECT_EQ(c.Resolve<engine::IPreferences>().GetFloat("SFXVolume", 0.75f), 0.25f);

  const std::string id = c.Resolve<engine::IDeviceIdentifier>().UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(c.Resolve<engine::ILocalization>().HasTerm("purchase_failed_header"));
  EXPECT_TRUE(c.IsBound<engine::IUrlOpener>());
  // Templates may use the scene sound components.
  EXPECT_TRUE(engine::ComponentRegistry::Has("PlayAudioMusic"));
  EXPECT_TRUE(engine::ComponentRegistry::Has("PlayAudioSfx"));
}

}  // namespace
