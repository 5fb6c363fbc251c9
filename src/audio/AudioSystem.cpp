/*
 * Keeps one layer per type in a map and connects each to the engine with a new source and a mixer
 * group. The global controls go straight to the engine. Initialize must load a mixer before layers
 * are registered.
 */
#include "audio/AudioSystem.h"

#include <stdexcept>

namespace GenericSystems::AudioSystem {

AudioSystem::AudioSystem(engine::AudioEngine& audioEngine) : audioEngine(audioEngine), mixer(audioEngine.Mixer()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Mute() { audioEngine.Mute(); }
void AudioSystem::Unmute() { audioEngine.Unmute(); }
void AudioSystem::SetVolume(float volume) { audioEngine.SetVolume(volume); }
float AudioSystem::GetVolume() const { return audioEngine.Volume(); }

void AudioSystem::Initialize(std::shared_ptr<const engine::AudioMixerAsset> mixerAsset) {
  mixer.Load(std::move(mixerAsset));
}

bool AudioSystem::HasLayerOfType(std::type_index type) const { return _layers.contains(type); }

void AudioSystem::RegisterLayerOfType(std::type_index type, std::unique_ptr<IAudioLayer> layer,
                                      const std::string& groupId) {
  const auto groups = mixer.FindMatchingGroups(groupId);
  // Thrown before the map is touched, so a failed lookup leaves an earlier layer of this type in
  // place.
  if (groups.empty()) throw std::out_of_range("groupId: the mixer has no group matching \"" + groupId + "\"");
  IAudioLayer& registered = *layer;
  // Replacing an entry destroys the old layer, so pointers from FindLayerOfType are good only
  // until then.
  _layers[type] = std::move(layer);
  registered.Setup(audioEngine.CreateSource(), groups.front());
}

IAudioLayer* AudioSystem::FindLayerOfType(std::type_index type) const {
  auto it = _layers.find(type);
  return it == _layers.end() ? nullptr : it->second.get();
}

}  // namespace GenericSystems::AudioSystem
