/*
 * Builds small audio files byte by byte in memory, runs them through DecodeAudio and compares the
 * resulting 16-bit samples, channel counts and failures. Wave assembles the files out of Put and
 * Tag, so a test states only the format fields and the raw sample bytes. Broken input must come
 * back as a null clip with a reason, whereas a file cut short keeps its complete frames. The last
 * test reads from disk instead, through the reader that serves .mp3 keys from Ogg files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/AudioAssetReaders.h"
#include "engine/audio/AudioDecoding.h"
#include "support/TestGame.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the lowest byte first, as WAVE requires: Put(out, 0x1234, 2) appends 0x34 and then 0x12.
void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void Tag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// A WAVE file with the given format and raw sample bytes.
Bytes Wave(int format, int channels, int rate, int bits, const Bytes& data) {
  Bytes out;
  Tag(out, "RIFF");
  Put(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + 8 + data.size()), 4);
  Tag(out, "WAVE");
  Tag(out, "LIST");  // an unrelated chunk first: readers must skip it
  // The chunk's size counts only the four bytes of INFO that follow, not its own header. A reader
  // adds it to its position to reach the format chunk.
  Put(out, 4, 4);
  Tag(out, "INFO");
  Tag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, static_cast<std::uint32_t>(format), 2);
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
  Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  Tag(out, "data");
  Put(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes Floats(std::initializer_list<float> values) {
  Bytes out;
  for (float value : values) {
    std::uint32_t bits;
    // Copies the bit pattern; a cast would convert the value instead, turning 0.5 into 0.
    std::memcpy(&bits, &value, 4);
    Put(out, bits, 4);
  }
  return out;
}

// The expected samples are interleaved, so a stereo case lists left and right in turn.
struct WaveCase {
  const char* name;
  Bytes file;
  int channels;
  std::vector<std::int16_t> samples;
};

TEST(AudioDecodingTest, DecodesEveryWaveEncodingToTheSameScale) {
  // 8-bit samples are unsigned around 128, so 255 becomes 127 / 128 * 32767 = 32511 and 0 becomes
  // -32767. In the wider formats 0x40 as the top byte is half scale, 16384. The float 2.0 lies
  // outside the range and is clamped to 32767.
  const std::vector<WaveCase> cases = {
      {"8-bit", Wave(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 32511, -32767}},
      {"16-bit", Wave(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {16384, -16384}},
      {"24-bit", Wave(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {16384, -16384}},
      {"float", Wave(3, 1, 8000, 32, Floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
      {"16-bit stereo", Wave(1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {16384, -16384}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = engine::DecodeAudio(c.file);
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->SampleRate(), 8000);
    EXPECT_EQ(result.clip->Channels(), c.channels);
    EXPECT_EQ(result.clip->Samples(), c.samples);
  }
}

// Both left channels are at half scale and the result must stay there; simply adding them would
// reach full scale.
TEST(AudioDecodingTest, FoldsFourChannelsDownToStereo) {
  // Frame: L=0.5, R=-0.5, L2=0.5, R2=-0.5 (16-bit).
  auto result = engine::DecodeAudio(Wave(1, 4, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x40, 0x00, 0xC0}));
  ASSERT_TRUE(result.clip) << result.error;
  EXPECT_EQ(result.clip->Channels(), 2);
  EXPECT_EQ(result.clip->Samples(), (std::vector<std::int16_t>{16384, -16384}));
}

TEST(AudioDecodingTest, RefusesBrokenFilesWithAReason) {
  Bytes noData = Wave(1, 1, 8000, 16, {});
  // With no samples, the last 8 bytes are exactly the data chunk's tag and size.
  noData.resize(noData.size() - 8);  // drop the data chunk header
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"ADPCM", Wave(2, 1, 8000, 4, {1, 2})},
      {"no data chunk", noData},
      {"zero rate", Wave(1, 1, 0, 16, {0, 0})},
      {"ogg header only", Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    auto result = engine::DecodeAudio(bytes);
    EXPECT_FALSE(result.clip);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(AudioDecodingTest, KeepsTheWholeFramesOfATruncatedFile) {
  Bytes file = Wave(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x20});
  // The header still announces 6 bytes but only 5 remain, which is two whole samples and half of a
  // third.
  file.resize(file.size() - 1);  // cut inside the last sample
  auto result = engine::DecodeAudio(file);
  ASSERT_TRUE(result.clip) << result.error;
  EXPECT_EQ(result.clip->FrameCount(), 2u);
}

TEST(AudioDecodingTest, Mp3KeyReadsTheOggFileOfTheSameName) {
  testsupport::TempDirectory directory;
  const auto mp3 = directory.Path() / "Blip.mp3";
  // The directory is empty, so there is no Ogg file to fall back on. The error must name the .mp3
  // that was asked for.
  auto missing = engine::ReadStandInAudioClipFile(mp3);
  EXPECT_FALSE(missing.asset);
  EXPECT_NE(missing.error.find("Blip.mp3"), std::string::npos);

  // The build's real stand-in decodes as Ogg Vorbis.
  auto real =
      engine::ReadStandInAudioClipFile(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Sounds/SFX/MoveNotPossible.mp3");
  ASSERT_TRUE(real.asset) << real.error;
  // The reader returns a general asset pointer, and the cast proves that it holds an AudioClip.
  auto clip = std::dynamic_pointer_cast<engine::AudioClip>(real.asset);
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->Duration(), 0.2);
}

}  // namespace
