/*
 * Drives one audio source and the volume of its mixer group. Setup brings both together; before
 * it, playback calls do nothing, while SetVolume only remembers its value for Setup to apply.
 */
#include "audio/AudioLayer.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace GenericSystems::AudioSystem {

float AudioLayer::VolumeToDecibels(float volume) {
  // A volume of 0.25 gives -80 + 20 = -60 dB.
  return SilentDecibels - SilentDecibels * std::clamp(volume, 0.0f, 1.0f);
}

void AudioLayer::SetVolume(float volume) {
  // Stored clamped: a negative value from a damaged setting must mean
  // silence, not "no volume set yet".
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (!_mixerGroup.Valid()) return;
  const std::string parameter = "Volume" + _mixerGroup.Name();
  if (!_mixerGroup.Mixer()->SetFloat(parameter, VolumeToDecibels(volume))) {
    engine::Log::Warning("The mixer exposes no parameter " + parameter);
  }
}

void AudioLayer::Pause() {
  if (_source) _source->Pause();
}

void AudioLayer::UnPause() {
  if (_source) _source->UnPause();
}

void AudioLayer::Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) {
  _mixerGroup = std::move(group);
  _givenSource = std::move(source);
  _source = _givenSource.get();
  if (_source) _source->SetOutputGroup(_mixerGroup);
  // The initial -1 means no volume was set, and the mixer's own level then stays untouched.
  if (_volume >= 0.0f) SetVolume(_volume);
}

void AudioLayer::Play(std::shared_ptr<const engine::AudioClip> clip) {
  if (!_source) return;
  _source->SetClip(std::move(clip));
  _source->Play();
}

void AudioLayer::Stop() {
  if (!_source) return;
  _source->Stop();
  // Dropping the clip makes a stopped source differ from a paused one, which keeps it.
  _source->SetClip(nullptr);
}

}  // namespace GenericSystems::AudioSystem
