// IAudioDevice: the output backend under the AudioEngine. It offers a fixed
// set of voices (channels), each playing at most one clip at a time with its
// own linear gain. The engine decides which voice plays what and at which
// gain; a device only carries it out. Backends: NullAudioDevice (headless
// and tests: silent, keeps time by engine time) and SdlAudioDevice.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual int VoiceCount() const = 0;
  // Starts the clip from its beginning on the voice, replacing what it played.
  // A voice started paused makes no sound until resumed.
  virtual void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetGain(int voice, float gain) = 0;  // 0..1
  // Started and neither stopped nor finished (a paused voice is busy).
  virtual bool IsBusy(int voice) const = 0;
};

}  // namespace engine
