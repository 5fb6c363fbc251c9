// SdlAudioDevice: IAudioDevice on SDL2_mixer. Every voice is a mixer
// channel; the one music stream of SDL2_mixer is not used (its fades block),
// music plays on channels like everything else and is faded by the engine.
// A clip is converted to the device's format the first time it is played and
// kept until the clip itself is gone.
#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class SdlAudioDevice final : public IAudioDevice {
 public:
  // Opens the default output; returns null (and logs why) when that fails.
  static std::unique_ptr<SdlAudioDevice> Open(int voices = 32);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  int VoiceCount() const override;
  void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetGain(int voice, float gain) override;
  bool IsBusy(int voice) const override;

 private:
  struct Impl;
  explicit SdlAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
