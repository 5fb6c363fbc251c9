// AudioDecoding: turns the bytes of a sound file into an AudioClip.
// Supported: RIFF WAVE (PCM 8/16/24/32-bit integer, 32-bit float, mono or
// stereo; more channels are mixed down to stereo) and Ogg Vorbis. The format
// is recognised from the data, not from the file name.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioFileFormat { Unknown, Wave, OggVorbis };

struct AudioDecodeResult {
  std::shared_ptr<AudioClip> clip;  // null when decoding failed
  std::string error;                // why it failed
};

AudioFileFormat DetectAudioFormat(std::span<const unsigned char> bytes);
AudioDecodeResult DecodeWave(std::span<const unsigned char> bytes);
AudioDecodeResult DecodeOggVorbis(std::span<const unsigned char> bytes);
// Detects the format and decodes.
AudioDecodeResult DecodeAudio(std::span<const unsigned char> bytes);
AudioDecodeResult DecodeAudioFile(const std::filesystem::path& file);

}  // namespace engine
