/*
 * Simulates voices from clock readings alone: Start and SetPaused store timestamps, and IsBusy
 * works out from them, when asked, whether a clip has ended. A finished clip stays in its slot
 * until Start or Stop replaces it. Voice numbers out of range throw std::out_of_range.
 */
#include "engine/audio/NullAudioDevice.h"

#include <stdexcept>

namespace engine {

NullAudioDevice::NullAudioDevice(std::function<double()> clock, int voices)
    : clock_(std::move(clock)), voices_(static_cast<std::size_t>(voices)) {}

void NullAudioDevice::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) {
  Voice& state = voices_.at(static_cast<std::size_t>(voice));
  const double now = clock_();
  // pausedAt also starts at now, so a voice started paused counts its waiting time from here.
  state = Voice{std::move(clip), loop, paused, gain, now, now, 0.0};
}

void NullAudioDevice::Stop(int voice) { voices_.at(static_cast<std::size_t>(voice)) = Voice{}; }

void NullAudioDevice::SetPaused(int voice, bool paused) {
  Voice& state = voices_.at(static_cast<std::size_t>(voice));
  // A repeated pause must not move pausedAt, or the time already spent paused would count as
  // played.
  if (!state.clip || state.paused == paused) return;
  const double now = clock_();
  if (paused) {
    state.pausedAt = now;
  } else {
    state.pausedFor += now - state.pausedAt;
  }
  state.paused = paused;
}

void NullAudioDevice::SetGain(int voice, float gain) { voices_.at(static_cast<std::size_t>(voice)).gain = gain; }

bool NullAudioDevice::IsBusy(int voice) const {
  const Voice& state = voices_.at(static_cast<std::size_t>(voice));
  if (!state.clip) return false;
  if (state.loop || state.paused) return true;
  // A 5 s clip started at 10 and paused for 3 s is busy until 18.
  return clock_() - state.startedAt - state.pausedFor < state.clip->Duration();
}

const NullAudioDevice::Voice& NullAudioDevice::VoiceState(int voice) const {
  return voices_.at(static_cast<std::size_t>(voice));
}

std::vector<int> NullAudioDevice::SoundingVoices() const {
  std::vector<int> sounding;
  for (int voice = 0; voice < VoiceCount(); ++voice) {
    if (IsBusy(voice) && !voices_[static_cast<std::size_t>(voice)].paused) sounding.push_back(voice);
  }
  return sounding;
}

}  // namespace engine
