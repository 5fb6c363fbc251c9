/*
 * Builds the audio stack the tests run on, together with the fake asset store behind it. The
 * constructor wires device, engine, audio system, preferences, settings and service in the order
 * they depend on each other, and Setup then drives the service's start-up routine on the frame
 * loop. Loads are routines as well, so an asset that is not cached yet arrives only as frames are
 * run.
 */
#include "AudioRig.h"

#include "assets/AssetCatalogue.h"
#include "audio/AudioBackgroundLayer.h"
#include "engine/audio/AudioAssetReaders.h"
#include "engine/log/Log.h"
#include "signals/SignalCatalogue.h"

namespace audiotest {

engine::Routine FakeAssetProvider::LoadAsset(std::string key) {
  // The cache is filled after the wait, so two overlapping loads of one key both pass this check
  // and both count in requests.
  if (key.empty() || cache_.contains(key)) co_return;
  requests.push_back(key);
  for (int frame = 0; frame < loadFrames; ++frame) co_await engine::NextFrame{};
  auto found = available.find(key);
  if (found == available.end()) {
    engine::Log::Error("Error loading " + key + ". Exception: no such asset");
    co_return;
  }
  // Keeps the first entry if an overlapping load has already stored the key.
  cache_.try_emplace(key, found->second);
}

engine::Routine FakeAssetProvider::LoadAssets(std::vector<std::string> keys) {
  // One key after the other, so the waits add up: three new keys at two frames each wait six
  // frames.
  for (auto& key : keys) co_await LoadAsset(key);
}

std::shared_ptr<engine::Asset> FakeAssetProvider::GetAsset(const std::string& key) const {
  auto found = cache_.find(key);
  if (found == cache_.end()) throw NotLoadedException(key);
  return found->second;
}

engine::SceneObject* FakeAssetProvider::GetAssetInstance(const std::string& key) { throw NotLoadedException(key); }

bool FakeAssetProvider::ReleaseAssets(const std::vector<std::string>& keys) {
  bool all = true;
  // ReleaseAsset stands left of && so that it still runs for the remaining keys after one has
  // failed.
  for (const auto& key : keys) all = ReleaseAsset(key) && all;
  return all;
}

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& key, double seconds) {
  // At 1000 samples per second, the default 2.0 seconds gives 2000 samples.
  auto clip = std::make_shared<engine::AudioClip>(
      1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 1000));
  clip->SetKey(key);
  return clip;
}

namespace {
engine::SignalBus& Declared(engine::SignalBus& bus) {
  SignalCatalogue::DeclareAll(bus);
  return bus;
}
}  // namespace

AudioRig::AudioRig() {
  Declared(engineBus);
  // The device takes its time from the loop, so voices age only as frames run. The engine will own
  // it; the raw pointer is kept for inspection.
  auto owned = std::make_unique<engine::NullAudioDevice>([this] { return loop.Time(); });
  device = owned.get();
  audio = std::make_unique<engine::AudioEngine>(std::move(owned));
  audioSystem = std::make_unique<GenericSystems::AudioSystem::AudioSystem>(*audio);
  preferences = std::make_unique<engine::FilePreferences>(directory.Path());
  settings = std::make_unique<SettingsManager>(*preferences, bus);
  // The real mixer of the game's content.
  auto mixer =
      engine::ReadAudioMixerFile(std::filesystem::path(OFFBOARD_CONTENT_DIR) / AssetCatalogue::Sounds::MainMixer);
  if (!mixer.asset) throw std::runtime_error(mixer.error);
  // Only put in the store, not cached: SetupAudio still has to load it.
  assets.available[AssetCatalogue::Sounds::MainMixer] = mixer.asset;
  service = std::make_unique<AudioService>(*audioSystem, assets, runner, *settings, bus);
}

void AudioRig::Setup() {
  auto handle = runner.StartRoutine(service->SetupAudio());
  // The limit turns a routine that never ends into a failed test instead of a hang.
  for (int frame = 0; frame < 100 && handle.IsRunning(); ++frame) loop.RunFrame();
  if (handle.IsRunning()) throw std::runtime_error("SetupAudio did not finish");
}

std::vector<std::string> AudioRig::Sounding() const {
  std::vector<std::string> keys;
  for (int voice : device->SoundingVoices()) keys.push_back(device->VoiceState(voice).clip->Key());
  return keys;
}

// 999 stands for a parameter without a value and lies far outside the -80 to 0 dB the tests
// expect.
float AudioRig::MixerLevel(const std::string& parameter) { return audio->Mixer().GetFloat(parameter).value_or(999.0f); }

GenericSystems::AudioSystem::AudioBackgroundLayer* AudioRig::MusicLayer() {
  GenericSystems::AudioSystem::AudioBackgroundLayer* layer = nullptr;
  audioSystem->TryGetLayer(layer);
  return layer;
}

}  // namespace audiotest
