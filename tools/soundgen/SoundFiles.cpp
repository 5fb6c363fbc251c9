/*
 * Turns mono 16-bit samples into the bytes of a complete sound file, returned in memory. The WAVE
 * path writes a header through the little-endian helpers, then the samples unchanged. The Ogg path
 * feeds the Vorbis encoder in chunks, passes its packets to an Ogg stream and appends the pages
 * that come out.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace soundgen {
namespace {

// Shifts out the lowest byte first, whatever the machine's own order: 44100 (0xAC44) becomes 44 AC
// 00 00.
void PutU32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutU16(std::vector<unsigned char>& out, std::uint16_t value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// An ogg_page points into libogg's own memory, which later calls on the stream may reuse, so both
// parts are copied out at once.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeWave(const std::vector<std::int16_t>& pcm, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<unsigned char> out;
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. With 100 samples it is 236, in a file of 244 bytes.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate * 2));
  PutU16(out, 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (std::int16_t sample : pcm) PutU16(out, static_cast<std::uint16_t>(sample));
  return out;
}

std::vector<unsigned char> EncodeOggVorbis(const std::vector<std::int16_t>& pcm, int sampleRate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.5f) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refused the format");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "offboard soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x0FFB0A2D);

  std::vector<unsigned char> out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing closes the page after the headers even if it is not full, because Vorbis in Ogg
  // requires audio to begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  };
  constexpr std::size_t chunk = 1024;
  for (std::size_t offset = 0; offset < pcm.size(); offset += chunk) {
    const std::size_t count = std::min(chunk, pcm.size() - offset);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) buffer[0][i] = pcm[offset + i] / 32768.0f;
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // A count of zero marks the end of input, so the encoder gives up the blocks it still holds and
  // flags the last packet as end of stream.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // The block and dsp state refer back to info, so teardown runs in reverse and info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace soundgen
