/*
 * Shares the device's fixed number of voices among sources. slots_ records for each voice which
 * source owns it, and starting a sound means claiming a slot first and then calling StartVoice,
 * which takes gain and pause state from that slot. Later changes of volume, mixer or pause are
 * pushed to the voices already owned. A pool slot keeps its owner after its sound ends and is
 * reused once the device reports it idle. Engine and sources point at each other, so each
 * destructor detaches the other side.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"

namespace engine {

AudioEngine::AudioEngine(std::unique_ptr<IAudioDevice> device)
    : device_(std::move(device)), slots_(static_cast<std::size_t>(device_->VoiceCount())) {
  mixer_.SetChangedHandler([this] { RefreshAllVoices(); });
}

AudioEngine::~AudioEngine() {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) device_->Stop(voice);
  // Sources that outlive the engine become inert instead of dangling.
  for (AudioSource* source : sources_) source->engine_ = nullptr;
}

std::unique_ptr<AudioSource> AudioEngine::CreateSource(AudioSourceOptions options) {
  int dedicated = -1;
  if (options.dedicatedVoice) {
    for (int voice = 0; voice < device_->VoiceCount() && dedicated < 0; ++voice) {
      // A free voice may still name the source whose sound ended on it. Overwriting the slot takes
      // the voice away, which that source notices through Owns.
      if (IsFree(voice)) dedicated = voice;
    }
    if (dedicated < 0) throw std::runtime_error("No audio voice is left to dedicate to a source");
  }
  std::unique_ptr<AudioSource> source(new AudioSource(*this, dedicated));
  if (dedicated >= 0) {
    device_->Stop(dedicated);
    slots_[static_cast<std::size_t>(dedicated)] = VoiceSlot{source.get(), true, false, 1.0f};
  }
  sources_.insert(source.get());
  return source;
}

void AudioEngine::Mute() {
  // Voices are paused, not stopped, and the flag makes StartVoice start later sounds paused as
  // well.
  muted_ = true;
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    if (slots_[static_cast<std::size_t>(voice)].owner) device_->SetPaused(voice, true);
  }
}

void AudioEngine::Unmute() {
  muted_ = false;
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    const AudioSource* owner = slots_[static_cast<std::size_t>(voice)].owner;
    // Restores each source's own state, so one that was paused by itself stays paused.
    if (owner) device_->SetPaused(voice, owner->paused_);
  }
}

void AudioEngine::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  RefreshAllVoices();
}

bool AudioEngine::IsFree(int voice) const {
  const VoiceSlot& slot = slots_[static_cast<std::size_t>(voice)];
  if (!slot.owner) return true;
  // A dedicated voice stays taken even while it is silent.
  return !slot.dedicated && !device_->IsBusy(voice);
}

bool AudioEngine::Owns(const AudioSource& source, int voice) const {
  // A source's remembered voice number can be out of date, since a pool voice may have passed to
  // another source; check here before acting on it. -1 is no voice and answers false.
  return voice >= 0 && slots_[static_cast<std::size_t>(voice)].owner == &source;
}

int AudioEngine::AcquirePoolVoice(AudioSource& owner, bool oneShot, float scale) {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    if (IsFree(voice)) {
      // Filled before the sound starts, because StartVoice and GainOf read owner and scale from
      // the slot.
      slots_[static_cast<std::size_t>(voice)] = VoiceSlot{&owner, false, oneShot, scale};
      return voice;
    }
  }
  return -1;
}

float AudioEngine::GainOf(int voice) const {
  const VoiceSlot& slot = slots_[static_cast<std::size_t>(voice)];
  if (!slot.owner) return 0.0f;
  const AudioMixerGroup& group = slot.owner->group_;
  // A group that does not belong to this engine's mixer counts as 1. Source volume 0.5, scale 0.8,
  // group 1 and engine volume 0.5 give 0.2.
  const float groupGain = group.Mixer() == &mixer_ ? mixer_.GainOf(group.Path()) : 1.0f;
  return slot.owner->volume_ * slot.scale * groupGain * volume_;
}

void AudioEngine::StartVoice(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  const AudioSource* owner = slots_[static_cast<std::size_t>(voice)].owner;
  device_->Start(voice, clip, loop, GainOf(voice), muted_ || owner->paused_);
}

void AudioEngine::RefreshVoicesOf(const AudioSource& source) {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    if (Owns(source, voice)) device_->SetGain(voice, GainOf(voice));
  }
}

void AudioEngine::RefreshAllVoices() {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    if (slots_[static_cast<std::size_t>(voice)].owner) device_->SetGain(voice, GainOf(voice));
  }
}

void AudioEngine::StopVoicesOf(AudioSource& source) {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    VoiceSlot& slot = slots_[static_cast<std::size_t>(voice)];
    if (slot.owner != &source) continue;
    device_->Stop(voice);
    // One-shots of the source stop too, as they share its ownership. Pool voices are given back,
    // while a dedicated one stays reserved.
    if (!slot.dedicated) slot = VoiceSlot{};
  }
}

void AudioEngine::PauseVoicesOf(const AudioSource& source) {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    if (Owns(source, voice)) device_->SetPaused(voice, muted_ || source.paused_);
  }
}

void AudioEngine::Forget(AudioSource& source) {
  for (int voice = 0; voice < device_->VoiceCount(); ++voice) {
    VoiceSlot& slot = slots_[static_cast<std::size_t>(voice)];
    if (slot.owner != &source) continue;
    device_->Stop(voice);
    // Unlike StopVoicesOf this also gives up a dedicated voice, since the source is going away and
    // no slot may keep pointing at it.
    slot = VoiceSlot{};
  }
  sources_.erase(&source);
}

// [SECTION] AudioSource

AudioSource::AudioSource(AudioEngine& engine, int dedicatedVoice) : engine_(&engine), dedicatedVoice_(dedicatedVoice) {}

AudioSource::~AudioSource() {
  if (engine_) engine_->Forget(*this);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (engine_) engine_->RefreshVoicesOf(*this);
}

void AudioSource::SetOutputGroup(AudioMixerGroup group) {
  group_ = std::move(group);
  if (engine_) engine_->RefreshVoicesOf(*this);
}

void AudioSource::Play() {
  if (!engine_ || !clip_) return;
  IAudioDevice& device = *engine_->device_;
  // The remembered voice may have ended and then been claimed by a one-shot of this same source.
  // Ownership alone would not show that, so the oneShot flag keeps that sound from being cut off.
  if (mainVoice_ >= 0 && engine_->Owns(*this, mainVoice_) &&
      !engine_->slots_[static_cast<std::size_t>(mainVoice_)].oneShot) {
    device.Stop(mainVoice_);
  }
  paused_ = false;
  mainVoice_ = dedicatedVoice_ >= 0 ? dedicatedVoice_ : engine_->AcquirePoolVoice(*this, false, 1.0f);
  if (mainVoice_ < 0) {
    Log::Warning("Every audio voice is busy; " + clip_->Key() + " was not played");
    return;
  }
  engine_->StartVoice(mainVoice_, clip_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!engine_ || !clip) return;
  // Taken from the pool even when the source has a dedicated voice, so the main sound plays on. A
  // negative scale becomes 0; there is no upper limit.
  const int voice = engine_->AcquirePoolVoice(*this, true, std::max(0.0f, volumeScale));
  if (voice < 0) {
    Log::Warning("Every audio voice is busy; one-shot " + clip->Key() + " was not played");
    return;
  }
  engine_->StartVoice(voice, clip, false);
}

void AudioSource::Stop() {
  paused_ = false;
  // Falls back to the dedicated voice, or to -1 for a source that uses the pool.
  mainVoice_ = dedicatedVoice_;
  if (engine_) engine_->StopVoicesOf(*this);
}

void AudioSource::Pause() {
  paused_ = true;
  if (engine_) engine_->PauseVoicesOf(*this);
}

void AudioSource::UnPause() {
  paused_ = false;
  // PauseVoicesOf also takes muting into account, so the voices stay paused until Unmute.
  if (engine_) engine_->PauseVoicesOf(*this);
}

bool AudioSource::IsPlaying() const {
  if (!engine_ || paused_ || mainVoice_ < 0 || !engine_->Owns(*this, mainVoice_)) return false;
  // The voice may now carry a one-shot of this source, which does not count as its main sound.
  if (engine_->slots_[static_cast<std::size_t>(mainVoice_)].oneShot) return false;
  return engine_->device_->IsBusy(mainVoice_);
}

// A copy of a source with a dedicated voice needs another free voice of its own, and CreateSource
// throws when none is left.
std::unique_ptr<AudioSource> AudioSource::Clone() const { return Clone(AudioSourceOptions{HasDedicatedVoice()}); }

std::unique_ptr<AudioSource> AudioSource::Clone(AudioSourceOptions options) const {
  if (!engine_) throw std::logic_error("An audio source cannot be copied once its engine is gone");
  auto copy = engine_->CreateSource(options);
  // Only settings are copied: the new source starts unpaused and silent, whatever the original is
  // doing.
  copy->clip_ = clip_;
  copy->volume_ = volume_;
  copy->loop_ = loop_;
  copy->group_ = group_;
  return copy;
}

}  // namespace engine
