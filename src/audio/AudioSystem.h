// AudioSystem: IAudioSystem on the engine's AudioEngine. Lives on an engine
// object of its own for the whole run; the layers' sources are made by the
// engine on its behalf.
#pragma once

#include <map>

#include "audio/IAudioSystem.h"
#include "engine/audio/AudioEngine.h"

namespace GenericSystems::AudioSystem {

class AudioSystem final : public IAudioSystem {
 public:
  explicit AudioSystem(engine::AudioEngine& audioEngine);
  ~AudioSystem() override;

  void Mute() override;
  void Unmute() override;
  void SetVolume(float volume) override;
  float GetVolume() const override;
  void Initialize(std::shared_ptr<const engine::AudioMixerAsset> mixer) override;

 protected:
  bool HasLayerOfType(std::type_index type) const override;
  void RegisterLayerOfType(std::type_index type, std::unique_ptr<IAudioLayer> layer,
                           const std::string& groupId) override;
  IAudioLayer* FindLayerOfType(std::type_index type) const override;

 private:
  engine::AudioEngine& audioEngine;
  engine::AudioMixer& mixer;  // the engine's live mixer
  std::map<std::type_index, std::unique_ptr<IAudioLayer>> _layers;
};

}  // namespace GenericSystems::AudioSystem
