// IAudioLayer: one kind of sound (music, effects) with its own source and
// mixer group. Its volume (0..1) is the level of its mixer group.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"

namespace GenericSystems::AudioSystem {

class IAudioLayer {
 public:
  virtual ~IAudioLayer() = default;
  // The source the layer plays on now; null before Setup.
  virtual engine::AudioSource* Source() const = 0;
  virtual const engine::AudioMixerGroup& MixerGroup() const = 0;
  virtual void Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void Play(std::shared_ptr<const engine::AudioClip> clip) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void UnPause() = 0;
};

}  // namespace GenericSystems::AudioSystem
