// AudioService: plays music and effects by sound key through the audio
// system's two layers, loading each sound on first use (it stays loaded),
// and turns the interface's sound cues and the volume settings into sound.
// Several sounds may be loading at once; each plays when its load finishes.
// A volume change that comes before SetupAudio has made its layer is kept
// and given to the layer when it is made.
#pragma once

#include <optional>
#include <string>

#include "assets/IAssetProvider.h"
#include "audio/IAudioService.h"
#include "audio/IAudioSystem.h"
#include "audio/ISettingsManager.h"
#include "engine/routines/IRoutineRunner.h"
#include "signals/ISignalBus.h"
#include "signals/PreferencesSignal.h"
#include "signals/UISignals.h"

class AudioService final : public IAudioService {
 public:
  AudioService(GenericSystems::AudioSystem::IAudioSystem& audioSystem, IAssetProvider& assetProvider,
               engine::IRoutineRunner& routineRunner, ISettingsManager& settingsManager, ISignalBus& signalBus);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  engine::Routine SetupAudio() override;
  void PlayMusic(const std::string& soundId) override;
  void PlaySfx(const std::string& soundId) override;
  void StopMusic() override;
  void StopSfx() override;

  // The key of the music last started by PlayMusic, if any.
  const std::optional<std::string>& MusicPlaying() const { return musicPlaying; }

 private:
  void OnAudioSfx(const UISignals::AudioSfxSignal& signal);
  void OnPreferencesChanged(const PreferencesSignal::PreferencesChanged& signal);
  template <class Layer>
  engine::Routine PlaySound(std::string soundId);

  GenericSystems::AudioSystem::IAudioSystem& audioSystem;
  IAssetProvider& assetProvider;
  engine::IRoutineRunner& routineRunner;
  ISettingsManager& settingsManager;
  ISignalBus& signalBus;
  std::optional<std::string> musicPlaying;
  std::optional<float> pendingMusicVolume;
  std::optional<float> pendingSfxVolume;
};
