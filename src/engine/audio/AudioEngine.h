// AudioEngine: the engine's audio facility. Owns the output device, the
// mixer and the listener (overall volume and mute), makes audio sources, and
// assigns the device's voices to what the sources play. The gain of a voice
// is source volume x one-shot scale x mixer group gains x listener volume;
// it is recomputed whenever one of those changes, so a fader move is heard
// at once.
//
// Main thread only. Headless runs and tests use NullAudioDevice; no audio
// device is opened there.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudioDevice.h"

namespace engine {

class AudioEngine final {
 public:
  explicit AudioEngine(std::unique_ptr<IAudioDevice> device);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Throws std::runtime_error when a dedicated voice is asked for and none is left.
  std::unique_ptr<AudioSource> CreateSource(AudioSourceOptions options = {});
  AudioMixer& Mixer() { return mixer_; }
  IAudioDevice& Device() { return *device_; }

  // Mute holds all output (every voice pauses); Unmute resumes what was
  // not paused by its own source.
  void Mute();
  void Unmute();
  bool Muted() const { return muted_; }
  // Overall listener volume, 0..1 (clamped).
  void SetVolume(float volume);
  float Volume() const { return volume_; }

 private:
  friend class AudioSource;
  struct VoiceSlot {
    AudioSource* owner = nullptr;
    bool dedicated = false;  // belongs to owner for its whole life
    bool oneShot = false;
    float scale = 1.0f;
  };

  bool IsFree(int voice) const;
  bool Owns(const AudioSource& source, int voice) const;
  // -1 when every voice is busy.
  int AcquirePoolVoice(AudioSource& owner, bool oneShot, float scale);
  float GainOf(int voice) const;
  void StartVoice(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop);
  void RefreshVoicesOf(const AudioSource& source);
  void RefreshAllVoices();
  void StopVoicesOf(AudioSource& source);
  void PauseVoicesOf(const AudioSource& source);
  void Forget(AudioSource& source);

  std::unique_ptr<IAudioDevice> device_;
  AudioMixer mixer_;
  std::vector<VoiceSlot> slots_;
  std::set<AudioSource*> sources_;
  bool muted_ = false;
  float volume_ = 1.0f;
};

}  // namespace engine
