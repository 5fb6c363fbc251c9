// AudioSfxLayer: the effects layer. Every Play is a one-shot on the layer's
// source, so effects overlap, the same one included; Stop ends all of them.
#pragma once

#include "audio/AudioLayer.h"

namespace GenericSystems::AudioSystem {

class AudioSfxLayer final : public AudioLayer {
 public:
  void Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) override;
  void Play(std::shared_ptr<const engine::AudioClip> clip) override;

 private:
  std::unique_ptr<engine::AudioSource> _soundSource;
};

}  // namespace GenericSystems::AudioSystem
