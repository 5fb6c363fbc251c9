/*
 * Plays the component's clip on the background layer, stopping what that layer was playing first.
 * Disabling stops the layer once the load has found it.
 */
#include "audio/PlayAudioMusic.h"

#include "audio/AudioBackgroundLayer.h"
#include "audio/IAudioSystem.h"

namespace GenericSystems::AudioSystem {

void PlayAudioMusic::OnDisable() {
  if (audioLayer) audioLayer->Stop();
}

IAudioLayer* PlayAudioMusic::FindLayer(IAudioSystem& audioSystem) const {
  AudioBackgroundLayer* layer = nullptr;
  audioSystem.TryGetLayer(layer);
  return layer;
}

void PlayAudioMusic::PlayOn(IAudioLayer& layer) {
  layer.Stop();
  layer.Play(clip);
}

}  // namespace GenericSystems::AudioSystem
