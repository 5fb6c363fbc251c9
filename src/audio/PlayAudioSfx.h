// PlayAudioSfx: plays its sound as a one-shot on the effects layer, so
// repeated plays overlap.
#pragma once

#include "audio/PlayAudioComponent.h"

namespace GenericSystems::AudioSystem {

class PlayAudioSfx final : public PlayAudioComponent {
 protected:
  IAudioLayer* FindLayer(IAudioSystem& audioSystem) const override;
  void PlayOn(IAudioLayer& layer) override;
};

}  // namespace GenericSystems::AudioSystem
