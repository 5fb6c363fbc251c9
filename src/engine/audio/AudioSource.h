// AudioSource: something that plays clips, like a speaker placed in the
// scene. It has a clip it plays with Play (looping or not), plays any number
// of overlapping one-shots with PlayOneShot, and scales everything it plays
// by its volume and by the mixer group it is routed to. Stop ends the clip
// and the one-shots; Pause and UnPause hold and resume both.
//
// Sources are made by the AudioEngine and belong to whoever asked for them.
// A source with a dedicated voice always plays its clip on the same voice,
// so music never competes with a burst of effects for a free voice.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioEngine;

struct AudioSourceOptions {
  bool dedicatedVoice = false;  // keep one voice for this source's clip for its whole life
};

class AudioSource final {
 public:
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // 0..1, clamped; applies at once to everything the source is playing.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  void SetOutputGroup(AudioMixerGroup group);
  const AudioMixerGroup& OutputGroup() const { return group_; }
  bool HasDedicatedVoice() const { return dedicatedVoice_ >= 0; }

  // Starts the clip from the beginning (nothing happens without a clip).
  void Play();
  // Plays the clip once, overlapping whatever the source already plays.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  // The clip started by Play is sounding: not stopped, finished or paused.
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }

  // A new source with the same clip, volume, loop, routing and voice kind,
  // not playing.
  std::unique_ptr<AudioSource> Clone() const;
  std::unique_ptr<AudioSource> Clone(AudioSourceOptions options) const;

 private:
  friend class AudioEngine;
  AudioSource(AudioEngine& engine, int dedicatedVoice);

  AudioEngine* engine_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool paused_ = false;
  AudioMixerGroup group_;
  int dedicatedVoice_ = -1;
  int mainVoice_ = -1;
};

}  // namespace engine
