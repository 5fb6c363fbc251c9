// SoundFiles: writing mono 16-bit PCM as a RIFF WAVE file or as Ogg Vorbis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

std::vector<unsigned char> EncodeWave(const std::vector<std::int16_t>& pcm, int sampleRate);
// Fixed stream serial number and quality, so the bytes are the same each build.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace soundgen
