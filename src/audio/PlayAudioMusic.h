// PlayAudioMusic: plays its sound as the music: it stops the music layer and
// cross-fades its track in. Disabling the object stops the music layer.
// It does not tell the audio service, so the service's record of the music
// it last started stays as it was.
#pragma once

#include "audio/PlayAudioComponent.h"

namespace GenericSystems::AudioSystem {

class PlayAudioMusic final : public PlayAudioComponent {
 protected:
  void OnDisable() override;
  IAudioLayer* FindLayer(IAudioSystem& audioSystem) const override;
  void PlayOn(IAudioLayer& layer) override;
};

}  // namespace GenericSystems::AudioSystem
