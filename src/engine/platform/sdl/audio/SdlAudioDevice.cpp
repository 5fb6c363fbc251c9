/*
 * Plays clips on SDL2_mixer channels, with Impl owning the mixer and a cache of converted clips by
 * clip id. Open starts SDL audio and the mixer and sizes the per-voice state to the channels it
 * got. Start frees conversions no longer wanted, converts or looks up the clip, sets the volume
 * and plays. Gain and pause state are kept per voice, and Apply turns both into the mixer volume.
 * A voice number indexes that state, so it must lie in 0..VoiceCount()-1.
 */
#include "engine/platform/sdl/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

struct SdlAudioDevice::Impl {
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> data;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };

  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  int voices = 0;
  std::vector<float> gains;
  std::vector<bool> paused;
  std::unordered_map<std::uint64_t, Converted> converted;

  // Playback stops before the chunks go, and the sample buffers in converted are released only
  // after this body, when the mixer is closed.
  ~Impl() {
    Mix_HaltChannel(-1);
    for (auto& [id, entry] : converted) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // A paused voice gets volume 0 but keeps its gain for later. Gain 0.5 becomes 64 of
  // MIX_MAX_VOLUME's 128; values outside 0..1 are clamped.
  void Apply(int voice) {
    const float gain = paused[static_cast<std::size_t>(voice)] ? 0.0f : gains[static_cast<std::size_t>(voice)];
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }

  // Frees conversions of clips nobody holds any more (halting a channel that
  // still plays one first, so the mixer never reads freed memory).
  void DropUnused() {
    for (auto it = converted.begin(); it != converted.end();) {
      // The cache holds clips weakly, so whoever wants a sound to play on must keep its clip: once
      // the last owner lets go, the next Start on any voice cuts it off.
      if (!it->second.clip.expired()) {
        ++it;
        continue;
      }
      for (int voice = 0; voice < voices; ++voice) {
        if (Mix_GetChunk(voice) == it->second.chunk) Mix_HaltChannel(voice);
      }
      Mix_FreeChunk(it->second.chunk);
      it = converted.erase(it);
    }
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = converted.find(clip->Id());
    if (found != converted.end()) return found->second.chunk;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                                                 format, static_cast<Uint8>(channels), frequency);
    if (!stream) {
      Log::Error("Cannot convert sound " + clip->Key() + ": " + SDL_GetError());
      return nullptr;
    }
    const auto& samples = clip->Samples();
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(std::int16_t)));
    // Without the flush the stream may hold back the last samples for resampling, and the size
    // asked for below would be too small.
    SDL_AudioStreamFlush(stream);
    Converted entry;
    entry.clip = clip;
    entry.data.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, entry.data.data(), static_cast<int>(entry.data.size()));
    SDL_FreeAudioStream(stream);
    entry.data.resize(static_cast<std::size_t>(std::max(got, 0)));
    if (entry.data.empty()) return nullptr;
    // The chunk uses this buffer without copying it, so the final resize comes first; moving entry
    // into the map keeps the buffer's address.
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size()));
    if (!entry.chunk) return nullptr;
    return converted.emplace(clip->Id(), std::move(entry)).first->second.chunk;
  }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int voices) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("Could not start SDL audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Error(std::string("Could not open the audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // The device may run at another rate or channel count than asked for, and conversions must match
  // what it really uses.
  Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
  impl->voices = Mix_AllocateChannels(voices);
  impl->gains.assign(static_cast<std::size_t>(impl->voices), 0.0f);
  impl->paused.assign(static_cast<std::size_t>(impl->voices), false);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(impl)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioDevice::~SdlAudioDevice() = default;

int SdlAudioDevice::VoiceCount() const { return impl_->voices; }

void SdlAudioDevice::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) {
  impl_->DropUnused();
  Mix_HaltChannel(voice);
  if (!clip) return;
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (!chunk) return;
  impl_->gains[static_cast<std::size_t>(voice)] = gain;
  impl_->paused[static_cast<std::size_t>(voice)] = paused;
  // The volume goes in before playing: a voice started paused is at 0 and makes no sound in the
  // moment before Mix_Pause.
  impl_->Apply(voice);
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Could not play sound " + clip->Key() + ": " + Mix_GetError());
    return;
  }
  if (paused) Mix_Pause(voice);
}

void SdlAudioDevice::Stop(int voice) { Mix_HaltChannel(voice); }

void SdlAudioDevice::SetPaused(int voice, bool paused) {
  impl_->paused[static_cast<std::size_t>(voice)] = paused;
  if (paused) {
    Mix_Pause(voice);
    impl_->Apply(voice);
  } else {
    impl_->Apply(voice);
    Mix_Resume(voice);
  }
}

void SdlAudioDevice::SetGain(int voice, float gain) {
  impl_->gains[static_cast<std::size_t>(voice)] = gain;
  impl_->Apply(voice);
}

// A paused channel still counts as playing, so a paused voice stays busy.
bool SdlAudioDevice::IsBusy(int voice) const { return Mix_Playing(voice) != 0; }

}  // namespace engine
