/*
 * Decodes WAVE and Ogg Vorbis bytes into clips along one common path: each decoder fills one
 * vector of doubles per channel, and Interleave folds these into one or two channels of 16-bit
 * samples. DecodeAudioFile loads the whole file into memory and DecodeAudio picks the decoder from
 * the leading tags. Failures in the data come back as a null clip with a reason, to which
 * DecodeAudioFile adds the file name.
 */
#include "engine/audio/AudioDecoding.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// [SECTION] byte helpers

std::uint32_t ReadU32(const unsigned char* p) {
  // Built byte by byte, lowest first, so neither the alignment of p nor the byte order of the
  // machine matters: 44 AC 00 00 gives 44100. The caller must have checked that four bytes are
  // there.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool HasTag(std::span<const unsigned char> bytes, std::size_t offset, const char* tag) {
  // The size test comes first, so input that is too short answers false instead of being read past
  // its end.
  return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

AudioDecodeResult Failure(std::string why) { return {nullptr, std::move(why)}; }

std::int16_t ClampToInt16(double value) {
  // 1.0 becomes 32767 and -1.0 becomes -32767, so a 16-bit sample of -32768, read as -1.0, comes
  // out one step smaller. The clamp catches values outside -1..1, which would otherwise wrap in
  // the cast.
  return static_cast<std::int16_t>(std::clamp(std::lround(value * 32767.0), -32768L, 32767L));
}

// One sample of the given encoding as -1..1.
double WaveSample(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float value;
    // Copied because p need not be aligned for a float. NaN and infinity become silence.
    std::memcpy(&value, p, sizeof value);
    return std::isfinite(value) ? std::clamp(static_cast<double>(value), -1.0, 1.0) : 0.0;
  }
  switch (bits) {
    case 8:
      // 8-bit WAVE samples are unsigned around 128: 0 gives -1.0, 128 gives 0 and 255 gives
      // 127/128.
      return (static_cast<int>(p[0]) - 128) / 128.0;
    case 16:
      return static_cast<std::int16_t>(ReadU16(p)) / 32768.0;
    case 24: {
      // The three bytes go into the upper 24 bits so that their sign bit lands in the sign bit of
      // the int32; the shift back by 8 then keeps the sign. FF FF FF becomes 0xFFFFFF00, then -1.
      std::int32_t value =
          static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[2]) << 24));
      return (value >> 8) / 8388608.0;
    }
    default:
      return static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0;
  }
}

// Keeps one or two channels; more are folded into left/right by parity.
std::vector<std::int16_t> Interleave(const std::vector<std::vector<double>>& channels, int outChannels) {
  // The first channel sets the length, so all channels must hold the same number of frames.
  const std::size_t frames = channels.empty() ? 0 : channels[0].size();
  std::vector<std::int16_t> out(frames * static_cast<std::size_t>(outChannels));
  const int inChannels = static_cast<int>(channels.size());
  for (std::size_t f = 0; f < frames; ++f) {
    for (int o = 0; o < outChannels; ++o) {
      double sum = 0.0;
      int count = 0;
      // Six channels into two: left averages 0, 2 and 4, right averages 1, 3 and 5. Dividing by
      // the count keeps the mix within the range of its inputs.
      for (int c = o; c < inChannels; c += outChannels) {
        sum += channels[static_cast<std::size_t>(c)][f];
        ++count;
      }
      out[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(o)] =
          ClampToInt16(count ? sum / count : 0.0);
    }
  }
  return out;
}

// [SECTION] Ogg Vorbis through vorbisfile, reading from memory

struct MemoryReader {
  std::span<const unsigned char> bytes;
  std::size_t position = 0;
};

// Follows the contract of fread: it copies what is left when less than wanted remains and returns
// whole items, so 0 at the end. The subtraction relies on the position never passing the size,
// which SeekMemory upholds.
size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
  auto* reader = static_cast<MemoryReader*>(source);
  const std::size_t wanted = size * count;
  const std::size_t left = reader->bytes.size() - reader->position;
  const std::size_t taken = std::min(wanted, left);
  std::memcpy(destination, reader->bytes.data() + reader->position, taken);
  reader->position += taken;
  return size == 0 ? 0 : taken / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(reader->position);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(reader->bytes.size());
  const ogg_int64_t target = base + offset;
  // The end itself is a valid position. A target outside the data fails and leaves the position as
  // it was.
  if (target < 0 || target > static_cast<ogg_int64_t>(reader->bytes.size())) return -1;
  reader->position = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->position); }

}  // namespace

AudioFileFormat DetectAudioFormat(std::span<const unsigned char> bytes) {
  // Both tags are needed, as RIFF also wraps other kinds of data; bytes 4 to 7 between them hold a
  // size.
  if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return AudioFileFormat::Wave;
  if (HasTag(bytes, 0, "OggS")) return AudioFileFormat::OggVorbis;
  return AudioFileFormat::Unknown;
}

AudioDecodeResult DecodeWave(std::span<const unsigned char> bytes) {
  if (DetectAudioFormat(bytes) != AudioFileFormat::Wave) return Failure("not a RIFF WAVE file");
  int format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  // The chunks start after the RIFF tag, the size and the WAVE tag, four bytes each.
  std::size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const std::uint32_t size = ReadU32(bytes.data() + offset + 4);
    const std::size_t body = offset + 8;
    // The declared size may exceed the file, so reads are limited to what is present. The loop
    // condition guarantees that body is not past the end, so the subtraction cannot wrap.
    const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
    if (HasTag(bytes, offset, "fmt ")) {
      if (available < 16) return Failure("WAVE format chunk is too short");
      format = ReadU16(bytes.data() + body);
      channels = ReadU16(bytes.data() + body + 2);
      rate = ReadU32(bytes.data() + body + 4);
      blockAlign = ReadU16(bytes.data() + body + 12);
      bits = ReadU16(bytes.data() + body + 14);
      // The extensible form keeps the actual encoding in the first two bytes of its subformat
      // field at 24, hence the 26 bytes required.
      if (format == 0xFFFE && available >= 26) format = ReadU16(bytes.data() + body + 24);  // extensible
    } else if (HasTag(bytes, offset, "data")) {
      data = bytes.data() + body;
      dataSize = available;  // a truncated file keeps what it has
    }
    // Chunks of odd size are followed by a padding byte: a size of 5 moves on by 8 + 5 + 1 = 14.
    // The declared size is used, so a truncated chunk ends the loop.
    offset = body + size + (size & 1u);
  }
  if (channels == 0) return Failure("WAVE file has no format chunk");
  if (!data) return Failure("WAVE file has no data chunk");
  const bool isFloat = format == 3;
  if (!(format == 1 || (isFloat && bits == 32)))
    return Failure("WAVE encoding " + std::to_string(format) + " is not PCM");
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Failure("WAVE sample size " + std::to_string(bits) + " is not supported");
  if (rate == 0 || rate > 384000) return Failure("WAVE sample rate " + std::to_string(rate) + " is not usable");
  const int bytesPerSample = bits / 8;
  // 16-bit stereo needs 2 * 2 = 4. As channels and bits are nonzero by now, this also rules out a
  // division by zero below.
  if (blockAlign != bytesPerSample * channels) return Failure("WAVE block size does not match its format");

  // An incomplete last frame is dropped: 10 bytes in frames of 4 give 2 frames.
  const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
  std::vector<std::vector<double>> planes(static_cast<std::size_t>(channels), std::vector<double>(frames));
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      planes[static_cast<std::size_t>(c)][f] =
          WaveSample(data + f * static_cast<std::size_t>(blockAlign) + static_cast<std::size_t>(c * bytesPerSample),
                     bits, isFloat);
    }
  }
  const int outChannels = std::min(channels, 2);
  return {std::make_shared<AudioClip>(static_cast<int>(rate), outChannels, Interleave(planes, outChannels)), ""};
}

AudioDecodeResult DecodeOggVorbis(std::span<const unsigned char> bytes) {
  MemoryReader reader{bytes, 0};
  OggVorbis_File file;
  // There is no close callback, because the bytes belong to the caller.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  // A failed open leaves nothing to release; after a successful one each way out has to call
  // ov_clear.
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return Failure("not an Ogg Vorbis stream");
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  if (channels <= 0 || rate <= 0) {
    ov_clear(&file);
    return Failure("Ogg Vorbis stream has no usable format");
  }
  std::vector<std::vector<double>> planes(static_cast<std::size_t>(channels));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    // A hole is a gap in the data: decoding goes on behind it, while other negative results give
    // up the whole stream.
    if (frames == OV_HOLE) continue;
    if (frames < 0) {
      ov_clear(&file);
      return Failure("Ogg Vorbis stream is damaged");
    }
    if (frames == 0) break;
    for (int c = 0; c < channels; ++c) {
      // pcm points into buffers owned by vorbisfile that the next read reuses, so the samples are
      // copied now.
      planes[static_cast<std::size_t>(c)].insert(planes[static_cast<std::size_t>(c)].end(), pcm[c], pcm[c] + frames);
    }
  }
  ov_clear(&file);
  const int outChannels = std::min(channels, 2);
  return {std::make_shared<AudioClip>(static_cast<int>(rate), outChannels, Interleave(planes, outChannels)), ""};
}

AudioDecodeResult DecodeAudio(std::span<const unsigned char> bytes) {
  switch (DetectAudioFormat(bytes)) {
    case AudioFileFormat::Wave:
      return DecodeWave(bytes);
    case AudioFileFormat::OggVorbis:
      return DecodeOggVorbis(bytes);
    case AudioFileFormat::Unknown:
      break;
  }
  return Failure("unknown sound format (expected RIFF WAVE or Ogg Vorbis)");
}

AudioDecodeResult DecodeAudioFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Failure("cannot open " + file.string());
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto result = DecodeAudio(bytes);
  if (!result.clip) result.error = file.string() + ": " + result.error;
  return result;
}

}  // namespace engine
