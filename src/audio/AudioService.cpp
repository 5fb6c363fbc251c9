/*
 * Turns sound keys, interface cues and volume changes into calls on the two audio layers.
 * SetupAudio has to run first: until it has registered a layer, requests to play on that layer
 * return at once and its volume changes are only remembered. Afterwards a request starts a
 * PlaySound routine, which loads the clip if needed and hands it to the layer. Cue signals join
 * the same path through PlaySfx.
 */
#include "audio/AudioService.h"

#include <stdexcept>

#include "assets/AssetCatalogue.h"
#include "audio/AudioBackgroundLayer.h"
#include "audio/AudioSfxCues.h"
#include "audio/AudioSfxLayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerAsset.h"

using GenericSystems::AudioSystem::AudioBackgroundLayer;
using GenericSystems::AudioSystem::AudioSfxLayer;
using AudioType = PreferencesSignal::PreferencesChanged::AudioType;

AudioService::AudioService(GenericSystems::AudioSystem::IAudioSystem& audioSystem, IAssetProvider& assetProvider,
                           engine::IRoutineRunner& routineRunner, ISettingsManager& settingsManager,
                           ISignalBus& signalBus)
    : audioSystem(audioSystem),
      assetProvider(assetProvider),
      routineRunner(routineRunner),
      settingsManager(settingsManager),
      signalBus(signalBus) {
  signalBus.Subscribe<UISignals::AudioSfxSignal>(this, &AudioService::OnAudioSfx);
  signalBus.Subscribe<PreferencesSignal::PreferencesChanged>(this, &AudioService::OnPreferencesChanged);
}

// The bus holds handlers bound to this object, so both are withdrawn here, and the bus must
// outlive the service.
AudioService::~AudioService() {
  signalBus.TryUnsubscribe<UISignals::AudioSfxSignal>(this, &AudioService::OnAudioSfx);
  signalBus.TryUnsubscribe<PreferencesSignal::PreferencesChanged>(this, &AudioService::OnPreferencesChanged);
}

engine::Routine AudioService::SetupAudio() {
  co_await assetProvider.LoadAsset(AssetCatalogue::Sounds::MainMixer);
  // The mixer comes before the layers because registering a layer searches it for a matching group
  // and throws when there is none.
  audioSystem.Initialize(assetProvider.GetAsset<engine::AudioMixerAsset>(AssetCatalogue::Sounds::MainMixer));
  if (!audioSystem.HasLayer<AudioBackgroundLayer>()) {
    auto layer = std::make_unique<AudioBackgroundLayer>(routineRunner);
    // With 0.3 pending and 0.75 saved, the layer starts at 0.3.
    layer->SetVolume(pendingMusicVolume.value_or(settingsManager.GetMusicVolume()));
    audioSystem.RegisterNewLayer(std::move(layer), "Music");
  }
  if (!audioSystem.HasLayer<AudioSfxLayer>()) {
    auto layer = std::make_unique<AudioSfxLayer>();
    layer->SetVolume(pendingSfxVolume.value_or(settingsManager.GetSFXVolume()));
    audioSystem.RegisterNewLayer(std::move(layer), "Sfx");
  }
}

void AudioService::PlayMusic(const std::string& soundId) {
  if (soundId.empty() || musicPlaying == soundId) return;
  if (!audioSystem.HasLayer<AudioBackgroundLayer>()) return;
  // Recorded before the load begins, so a repeated call with the same key during loading starts
  // nothing. The layer check stands above this line so that a call made before setup leaves no
  // record and can be repeated later.
  musicPlaying = soundId;
  routineRunner.StartRoutine(PlaySound<AudioBackgroundLayer>(soundId));
}

void AudioService::PlaySfx(const std::string& soundId) {
  if (!audioSystem.HasLayer<AudioSfxLayer>()) return;
  routineRunner.StartRoutine(PlaySound<AudioSfxLayer>(soundId));
}

void AudioService::StopMusic() {
  // Without this, PlayMusic would take the same key for a repeat and stay silent.
  musicPlaying.reset();
  AudioBackgroundLayer* layer = nullptr;
  if (audioSystem.TryGetLayer(layer)) layer->Stop();
}

void AudioService::StopSfx() {
  AudioSfxLayer* layer = nullptr;
  if (audioSystem.TryGetLayer(layer)) layer->Stop();
}

// The key is taken by value because the routine may still be waiting for the load when the
// caller's string is gone.
template <class Layer>
engine::Routine AudioService::PlaySound(std::string soundId) {
  if (!assetProvider.IsLoaded(soundId)) co_await assetProvider.LoadAsset(soundId);
  auto clip = assetProvider.GetAsset<engine::AudioClip>(soundId);
  // Looked up after the load, so no layer pointer is held across the wait.
  Layer* layer = nullptr;
  if (audioSystem.TryGetLayer(layer)) layer->Play(std::move(clip));
}

void AudioService::OnAudioSfx(const UISignals::AudioSfxSignal& signal) { PlaySfx(AudioSfxCues::KeyOf(signal.sfx)); }

void AudioService::OnPreferencesChanged(const PreferencesSignal::PreferencesChanged& signal) {
  GenericSystems::AudioSystem::IAudioLayer* target = nullptr;
  if (signal.Type == AudioType::Music) {
    AudioBackgroundLayer* layer = nullptr;
    if (audioSystem.TryGetLayer(layer)) target = layer;
    // The settings pop-up may be used before the audio is set up; the
    // newest value wins when the layer is made.
    if (!target) pendingMusicVolume = signal.Value;
  } else if (signal.Type == AudioType::Sfx) {
    AudioSfxLayer* layer = nullptr;
    if (audioSystem.TryGetLayer(layer)) target = layer;
    if (!target) pendingSfxVolume = signal.Value;
  } else {
    throw std::out_of_range("Type: a volume change must name the music or the effects");
  }
  if (target) target->SetVolume(signal.Value);
}
