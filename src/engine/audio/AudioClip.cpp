/*
 * Takes over decoded samples, numbers the clip from a process-wide counter and throws on a shape
 * that would break its frame arithmetic.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
// Atomic because clips are made on loader workers.
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(int sampleRate, int channels, std::vector<std::int16_t> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)), id_(nextClipId++) {
  if (sampleRate_ <= 0) throw std::invalid_argument("An audio clip needs a positive sample rate");
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("An audio clip has one or two channels");
  // Must follow the channel check, which rules out a zero divisor.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument("An audio clip holds whole frames");
  }
}

}  // namespace engine
