/*
 * Sends the component's clip to the effects layer without stopping it first, so earlier effects
 * carry on.
 */
#include "audio/PlayAudioSfx.h"

#include "audio/AudioSfxLayer.h"
#include "audio/IAudioSystem.h"

namespace GenericSystems::AudioSystem {

IAudioLayer* PlayAudioSfx::FindLayer(IAudioSystem& audioSystem) const {
  AudioSfxLayer* layer = nullptr;
  audioSystem.TryGetLayer(layer);
  return layer;
}

void PlayAudioSfx::PlayOn(IAudioLayer& layer) { layer.Play(clip); }

}  // namespace GenericSystems::AudioSystem
