// NullAudioDevice: the silent device of headless runs and tests. It opens
// nothing and plays nothing, but keeps the state of every voice and ends a
// non-looping clip once its duration of engine time has passed (paused time
// does not count), so behaviour matches the real device frame for frame.
// Tests read the voices to see what would be heard.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class NullAudioDevice final : public IAudioDevice {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;  // null when idle
    bool loop = false;
    bool paused = false;
    float gain = 0.0f;
    double startedAt = 0.0;
    double pausedAt = 0.0;
    double pausedFor = 0.0;
  };

  // clock: the current engine time in seconds (FrameLoop::Time).
  explicit NullAudioDevice(std::function<double()> clock, int voices = 32);

  int VoiceCount() const override { return static_cast<int>(voices_.size()); }
  void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetGain(int voice, float gain) override;
  bool IsBusy(int voice) const override;

  const Voice& VoiceState(int voice) const;
  // Voices that are busy and not paused, i.e. would be heard at their gain.
  std::vector<int> SoundingVoices() const;

 private:
  std::function<double()> clock_;
  std::vector<Voice> voices_;
};

}  // namespace engine
