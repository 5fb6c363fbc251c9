// A headless audio stack for the audio service's tests: the real audio
// engine on the null device, the real audio system, settings manager and
// preferences, a routine runner on a frame loop, and a small asset provider
// whose loads take a chosen number of frames.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/IAssetProvider.h"
#include "audio/AudioBackgroundLayer.h"
#include "audio/AudioService.h"
#include "audio/AudioSfxCues.h"
#include "audio/AudioSystem.h"
#include "audio/SettingsManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/device/FilePreferences.h"
#include "engine/frame/FrameLoop.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/signals/SignalBus.h"
#include "signals/SignalBusWrapper.h"
#include "support/TestGame.h"

namespace audiotest {

class FakeAssetProvider final : public IAssetProvider {
 public:
  std::map<std::string, std::shared_ptr<engine::Asset>> available;  // what the store holds
  std::vector<std::string> requests;                                // loads that went to the store
  int loadFrames = 2;                                               // frames each load takes

  engine::Routine Initialize() override { co_return; }
  bool IsLoaded(const std::string& key) const override { return cache_.contains(key); }
  engine::Routine LoadAsset(std::string key) override;
  engine::Routine LoadAssets(std::vector<std::string> keys) override;
  std::shared_ptr<engine::Asset> GetAsset(const std::string& key) const override;
  engine::SceneObject* GetAssetInstance(const std::string& key) override;
  bool ReleaseInstances(const std::vector<engine::SceneObject*>&) override { return false; }
  bool ReleaseInstance(engine::SceneObject*) override { return false; }
  bool ReleaseAsset(const std::string& key) override { return cache_.erase(key) > 0; }
  bool ReleaseAssets(const std::vector<std::string>& keys) override;

 private:
  std::map<std::string, std::shared_ptr<engine::Asset>> cache_;
};

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& key, double seconds = 2.0);

struct AudioRig {
  AudioRig();
  // Runs SetupAudio to its end.
  void Setup();
  void RunFrames(int frames) { testsupport::RunFrames(loop, frames); }
  // Keys of the clips sounding now (not paused), one entry per voice.
  std::vector<std::string> Sounding() const;
  float MixerLevel(const std::string& parameter);
  GenericSystems::AudioSystem::AudioBackgroundLayer* MusicLayer();

  testsupport::TempDirectory directory;
  engine::FrameLoop loop;
  engine::RoutineRunner runner{loop};
  engine::SignalBus engineBus;
  SignalBusWrapper bus{engineBus};
  engine::NullAudioDevice* device = nullptr;
  std::unique_ptr<engine::AudioEngine> audio;
  std::unique_ptr<GenericSystems::AudioSystem::AudioSystem> audioSystem;
  std::unique_ptr<engine::FilePreferences> preferences;
  std::unique_ptr<SettingsManager> settings;
  FakeAssetProvider assets;
  std::unique_ptr<AudioService> service;
};

}  // namespace audiotest
