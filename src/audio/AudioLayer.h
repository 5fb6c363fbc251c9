// AudioLayer: the common part of the layers. Setup routes the given source
// to the group and applies a volume set before it; SetVolume maps 0..1 to
// the group's exposed level "Volume" + group name, -80 dB (silent) to 0 dB.
#pragma once

#include "audio/IAudioLayer.h"

namespace GenericSystems::AudioSystem {

class AudioLayer : public IAudioLayer {
 public:
  static constexpr float SilentDecibels = -80.0f;

  // -80 + 80 x volume dB, with the volume clamped to 0..1.
  static float VolumeToDecibels(float volume);

  engine::AudioSource* Source() const override { return _source; }
  const engine::AudioMixerGroup& MixerGroup() const override { return _mixerGroup; }
  void SetVolume(float volume) override;
  void Pause() override;
  void UnPause() override;
  void Setup(std::unique_ptr<engine::AudioSource> source, engine::AudioMixerGroup group) override;
  void Play(std::shared_ptr<const engine::AudioClip> clip) override;
  void Stop() override;

  // The last volume set, clamped to 0..1; -1 when none was set yet.
  float Volume() const { return _volume; }

 protected:
  engine::AudioMixerGroup _mixerGroup;
  engine::AudioSource* _source = nullptr;
  // The source handed to Setup; layers that play on copies of it drop it.
  std::unique_ptr<engine::AudioSource> _givenSource;
  float _volume = -1.0f;
};

}  // namespace GenericSystems::AudioSystem
