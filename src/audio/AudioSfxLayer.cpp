/*
 * Plays effects as one-shots on a clone of the source it is given.
 */
#include "audio/AudioSfxLayer.h"

namespace GenericSystems::AudioSystem {

void AudioSfxLayer::Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) {
  AudioLayer::Setup(std::move(source), std::move(group));
  if (!_source) return;
  // The clone is made before the given source is released; _soundSource owns it and _source merely
  // points at it.
  _soundSource = _source->Clone();
  _soundSource->SetVolume(1.0f);
  _givenSource.reset();
  _source = _soundSource.get();
}

void AudioSfxLayer::Play(std::shared_ptr<const engine::AudioClip> clip) {
  if (_source) _source->PlayOneShot(std::move(clip));
}

}  // namespace GenericSystems::AudioSystem
