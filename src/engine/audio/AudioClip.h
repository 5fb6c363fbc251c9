// AudioClip: a decoded sound, as interleaved 16-bit PCM at its own sample
// rate with one or two channels. Clips are decoded once when loaded (on a
// loader worker) and are immutable afterwards, so audio devices can share
// them across voices and convert them to their own format when first played.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  AudioClip(int sampleRate, int channels, std::vector<std::int16_t> samples);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // Interleaved: frame f, channel c is at f * Channels() + c.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }
  // Unique for the run; lets devices cache their converted copy per clip.
  std::uint64_t Id() const { return id_; }

 private:
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace engine
